#include "platform/camera.h"

#include "platform/node.h"
#include "platform/world.h"

namespace ember {

void Camera::Describe(Kind<Camera>& k) {
    k.Field("fieldOfView", &Camera::fieldOfView);
    k.Field("nearClip", &Camera::nearClip);
    k.Field("farClip", &Camera::farClip);
    k.Field("isMain", &Camera::isMain);
    k.Field("backgroundColor", &Camera::backgroundColor);
}
EMBER_REGISTER_KIND(Camera);

float Camera::Aspect() const {
    Vec2 s = GetWorld().ScreenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Ray Camera::ViewportPointToRay(Vec2 v) const {
    float tanHalf = std::tan(fieldOfView * 3.14159265f / 360.0f);
    Vec3 local{(v.x * 2 - 1) * tanHalf * Aspect(), (v.y * 2 - 1) * tanHalf, 1};
    const Node& n = GetNode();
    Vec3 dir = (n.Rotation() * local).Normalized();
    Vec3 origin = n.Position() + n.Rotation() * (local * nearClip);
    return Ray{origin, dir};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec2 s = GetWorld().ScreenSize();
    return ViewportPointToRay({s.x > 0 ? screen.x / s.x : 0, s.y > 0 ? screen.y / s.y : 0});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Node& n = GetNode();
    Vec3 local = n.Rotation().Inverse() * (world - n.Position());
    float tanHalf = std::tan(fieldOfView * 3.14159265f / 360.0f);
    if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
    float vx = local.x / (local.z * tanHalf * Aspect());
    float vy = local.y / (local.z * tanHalf);
    Vec2 s = GetWorld().ScreenSize();
    return {(vx + 1) * 0.5f * s.x, (vy + 1) * 0.5f * s.y, local.z};
}

}  // namespace ember
