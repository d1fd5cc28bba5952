#include <gtest/gtest.h>

#include "platform/ray.h"

using namespace ember;

// The one ray-box test of the colliders and the solver's model of a press. A ray from inside a
// box meets nothing: a press never picks the piece the camera stands in.
TEST(RayMeetsBox, MeetsTheNearFaceAndNothingFromInsideOrBehind) {
    const Vec3 lo{-0.5f, 0, -0.5f}, hi{0.5f, 1, 0.5f};
    struct Case {
        const char* what;
        Vec3 origin, direction;
        bool meets;
        float distance;
    };
    const Case cases[] = {
        {"straight down onto the top", {0, 3, 0}, {0, -1, 0}, true, 2},
        {"slanting in through a side", {-2.5f, 0.5f, 0}, {1, 0, 0}, true, 2},
        {"from inside", {0, 0.5f, 0}, {0, -1, 0}, false, 0},
        {"the box behind the ray", {0, 3, 0}, {0, 1, 0}, false, 0},
        {"beside the box, parallel to a face", {0.75f, 3, 0}, {0, -1, 0}, false, 0},
        {"passing over it", {-2.5f, 1.5f, 0}, {1, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        float t = -1;
        EXPECT_EQ(RayMeetsBox(c.origin, c.direction, lo, hi, t), c.meets) << c.what;
        if (c.meets) EXPECT_NEAR(t, c.distance, 1e-5f) << c.what;
    }
}
