// Vectors, rotations and colours of the game world, and the small helpers every behaviour uses.
// World space: y up, the board in the x-z plane, one tile one unit. The basis is left-handed:
// +x right (East), +y up, +z forward (North); a node's forward axis is its local +z.
#pragma once

#include <algorithm>
#include <cmath>

namespace ember {

struct Vec2 {
    float x = 0, y = 0;
    Vec2() = default;
    Vec2(float ax, float ay) : x(ax), y(ay) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// Positions count as equal when they are closer than this (squared distance below 1e-10).
inline bool SamePosition(Vec3 a, Vec3 b) { return (a - b).SqrLength() < 1e-10f; }

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    Rgba() = default;
    Rgba(float ar, float ag, float ab, float aa = 1) : r(ar), g(ag), b(ab), a(aa) {}
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// A rotation quaternion (x, y, z, w).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    Quat() = default;
    Quat(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    static Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Euler angles in degrees, applied z first, then x, then y.
    static Quat Euler(Vec3 degrees);
    // The rotation whose forward axis (+z) points along `forward`, with `up` as up.
    static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
    Vec3 EulerAngles() const;  // degrees in 0..360, the inverse of Euler
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    bool operator==(const Quat& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// Clamped linear interpolation: t is limited to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
inline Rgba Lerp(Rgba a, Rgba b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// 3f^2 - 2f^3 of f clamped to 0..1.
inline float SmoothStep01(float f) {
    f = Clamp01(f);
    return f * f * (3.0f - 2.0f * f);
}
// A straight step of at most `maxStep` that lands on the target when it is nearer.
inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float l = d.Length();
    if (l <= maxStep || l == 0.0f) return to;
    return from + d / l * maxStep;
}

}  // namespace ember
