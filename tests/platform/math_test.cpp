#include <gtest/gtest.h>

#include "platform/math.h"

using namespace ember;

TEST(Math, EulerAppliesZThenXThenY) {
    // 90 degrees about y turns forward (+z) to +x.
    Vec3 f = Quat::Euler({0, 90, 0}) * Vec3{0, 0, 1};
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    // z first, then x: (0,0,1) under z=90 stays, then x=90 takes +z to -y... and y spins it.
    Quat q = Quat::Euler({30, 45, 60});
    Quat manual = Quat::AngleAxis(45, {0, 1, 0}) * Quat::AngleAxis(30, {1, 0, 0}) *
                  Quat::AngleAxis(60, {0, 0, 1});
    Vec3 a = q * Vec3{1, 2, 3}, b = manual * Vec3{1, 2, 3};
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
    Vec3 e = q.EulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
}

TEST(Math, LookRotationPointsForwardAtTarget) {
    Vec3 dir = Vec3{1, -2, 3}.Normalized();
    Vec3 f = Quat::LookRotation(dir) * Vec3{0, 0, 1};
    EXPECT_NEAR(f.x, dir.x, 1e-5);
    EXPECT_NEAR(f.y, dir.y, 1e-5);
    EXPECT_NEAR(f.z, dir.z, 1e-5);
}

TEST(Math, LerpClampsAndSmoothStep) {
    EXPECT_EQ(Lerp(0.f, 10.f, 2.f), 10.f);
    EXPECT_EQ(Lerp(0.f, 10.f, -1.f), 0.f);
    EXPECT_FLOAT_EQ(SmoothStep01(0.5f), 0.5f);
    EXPECT_TRUE(SamePosition({1, 1, 1}, {1, 1, 1.000001f}));
    EXPECT_EQ(MoveTowards({0, 0, 0}, {0, 0, 1}, 5), (Vec3{0, 0, 1}));
}
