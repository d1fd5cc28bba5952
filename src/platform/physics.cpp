/*
 * Finds the nearest box collider a ray meets. World::Raycast filters the colliders by active state
 * and layer and keeps the closest hit; Intersect carries the ray into one box's local space, and
 * RayMeetsBox does the geometry there. Distances are multiples of the ray's direction, so they are
 * world units when it has length one.
 */
#include "platform/physics.h"

#include <limits>

#include "platform/node.h"
#include "platform/world.h"

namespace ember {

void BoxCollider::Describe(Kind<BoxCollider>& k) {
    k.Field("center", &BoxCollider::center);
    k.Field("size", &BoxCollider::size);
}
EMBER_REGISTER_KIND(BoxCollider);

bool BoxCollider::Intersect(const Ray& ray, float& distance) const {
    const Node& n = GetNode();
    // Into the box's space without normalising: the ray parameter stays a world distance.
    Quat inv = n.Rotation().Inverse();
    Vec3 scale = n.LossyScale();
    Vec3 o = inv * (ray.origin - n.Position());
    Vec3 d = inv * ray.direction;
    // A zero scale gives 0 for origin and direction alike, so RayMeetsBox takes that axis as
    // parallel.
    auto div = [](float a, float s) { return s == 0 ? 0.0f : a / s; };
    o = {div(o.x, scale.x), div(o.y, scale.y), div(o.z, scale.z)};
    d = {div(d.x, scale.x), div(d.y, scale.y), div(d.z, scale.z)};
    return RayMeetsBox(o, d, center - size * 0.5f, center + size * 0.5f, distance);
}

// Narrows tmin..tmax to the stretch where the ray is between both faces on every axis. From z -5
// along +z, a box from -0.5 to 0.5 gives 4.5 to 5.5, so distance becomes 4.5.
bool RayMeetsBox(const Vec3& origin, const Vec3& direction, const Vec3& lo, const Vec3& hi, float& distance) {
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    const float* po = &origin.x;
    const float* pd = &direction.x;
    const float* plo = &lo.x;
    const float* phi = &hi.x;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(pd[i]) < 1e-12f) {
            if (po[i] < plo[i] || po[i] > phi[i]) return false;
            continue;
        }
        float t1 = (plo[i] - po[i]) / pd[i];
        float t2 = (phi[i] - po[i]) / pd[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmin < 0) return false;  // starts inside, or the box is behind
    distance = tmin;
    return true;
}

// The nearest active collider on a layer of the mask.
bool World::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) const {
    bool found = false;
    // Shrinks with each hit; a box exactly at maxDistance still counts, and of two equal hits the
    // later one visited wins.
    float best = maxDistance;
    for (Behaviour* b : OfKind<BoxCollider>()) {
        auto* box = static_cast<BoxCollider*>(b);
        if (!box->IsActiveAndEnabled()) continue;
        int layer = box->GetNode().layer;
        // Unsigned, so a mask with its top bit set shifts in zeros; layer must be 0 to 31.
        if (((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) continue;
        float t;
        if (box->Intersect(ray, t) && t <= best) {
            best = t;
            hit.node = &box->GetNode();
            hit.point = ray.origin + ray.direction * t;
            hit.distance = t;
            found = true;
        }
    }
    return found;
}

}  // namespace ember
