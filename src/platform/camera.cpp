/*
 * Turns the camera's framing fields into view rays, screen points and the pull-back that fits a
 * set of points. Rays and projected points take the eye from ViewPosition and the slopes from
 * TanHalfView and Aspect, so picking and projection agree. PullBackToFit works from the figures
 * passed to it, leaves out the player's zoom and pan, and stores nothing.
 */
#include "platform/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/node.h"
#include "platform/world.h"

namespace ember {

void Camera::Describe(Kind<Camera>& k) {
    k.Field("fieldOfView", &Camera::fieldOfView);
    k.Field("nearClip", &Camera::nearClip);
    k.Field("farClip", &Camera::farClip);
    k.Field("isMain", &Camera::isMain);
    k.Field("backgroundColor", &Camera::backgroundColor);
    k.Field("pullBack", &Camera::pullBack);
}
EMBER_REGISTER_KIND(Camera);

float Camera::Aspect() const {
    Vec2 s = GetWorld().ScreenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

// Half of 60 degrees has the tangent 0.577; a lensZoom of 2 halves that to 0.289. The floor of
// 0.001 keeps a zero zoom from dividing by zero and a negative one from flipping the picture.
float Camera::TanHalfView() const {
    return std::tan(fieldOfView * 3.14159265f / 360.0f) / std::max(lensZoom, 1e-3f);
}

Vec3 Camera::ViewPosition() const {
    const Node& n = GetNode();
    // The shift is added unrotated, so it runs along the world's axes, not the view's.
    return n.Position() - n.Rotation() * Vec3{0, 0, pullBack - closer} + shift;
}

float Camera::PullBackToFit(const std::vector<Vec3>& points, Vec2 regionMin, Vec2 regionMax,
                            float fieldOfViewDegrees, Vec3 nodePosition, Vec2 withLensShift) const {
    const Node& n = GetNode();
    float tanHalf = std::tan(fieldOfViewDegrees * 3.14159265f / 360.0f);
    // The region's edges as slopes of the view's axes (x right, y up, per unit of depth).
    regionMin = regionMin - withLensShift;
    regionMax = regionMax - withLensShift;
    float left = (regionMin.x * 2 - 1) * tanHalf * Aspect(), right = (regionMax.x * 2 - 1) * tanHalf * Aspect();
    float bottom = (regionMin.y * 2 - 1) * tanHalf, top = (regionMax.y * 2 - 1) * tanHalf;
    // The divisions below need left and bottom negative, right and top positive; a region without
    // the axis strictly inside keeps the present pull-back.
    if (!(left < 0 && right > 0 && bottom < 0 && top > 0)) return pullBack;
    Quat inverse = n.Rotation().Inverse();
    float needed = -1e30f;
    for (Vec3 p : points) {
        Vec3 l = inverse * (p - nodePosition);
        // The depth at which the point just reaches the region's edge on each axis.
        float depth = 2 * nearClip;
        depth = std::max(depth, l.x > 0 ? l.x / right : l.x / left);
        depth = std::max(depth, l.y > 0 ? l.y / top : l.y / bottom);
        // Moving back by p adds p to a point's depth: one at depth 5 that needs only 2 asks for
        // -3. The largest demand wins.
        needed = std::max(needed, depth - l.z);
    }
    return points.empty() ? pullBack : needed;
}

Ray Camera::ViewportPointToRay(Vec2 v) const {
    float tanHalf = TanHalfView();
    v = v - lensShift;
    Vec3 local{(v.x * 2 - 1) * tanHalf * Aspect(), (v.y * 2 - 1) * tanHalf, 1};
    const Node& n = GetNode();
    Vec3 dir = (n.Rotation() * local).Normalized();
    Vec3 origin = ViewPosition() + n.Rotation() * (local * nearClip);
    return Ray{origin, dir};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec2 s = GetWorld().ScreenSize();
    return ViewportPointToRay({s.x > 0 ? screen.x / s.x : 0, s.y > 0 ? screen.y / s.y : 0});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Node& n = GetNode();
    Vec3 local = n.Rotation().Inverse() * (world - ViewPosition());
    float tanHalf = TanHalfView();
    // Avoids dividing by almost no depth. Points behind the eye do go on, with x and y mirrored,
    // so callers must look at the sign of z.
    if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
    float vx = local.x / (local.z * tanHalf * Aspect());
    float vy = local.y / (local.z * tanHalf);
    Vec2 s = GetWorld().ScreenSize();
    return {((vx + 1) * 0.5f + lensShift.x) * s.x, ((vy + 1) * 0.5f + lensShift.y) * s.y, local.z};
}

Camera* World::MainCamera() const {
    Camera* first = nullptr;
    for (Behaviour* b : OfKind<Camera>()) {
        auto* cam = static_cast<Camera*>(b);
        if (!cam->IsActiveAndEnabled()) continue;
        if (cam->isMain) return cam;
        if (!first) first = cam;
    }
    return first;
}

}  // namespace ember
