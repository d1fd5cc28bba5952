// Box colliders for ray casts. A collider's layer is its node's layer.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ray.h"
#include "platform/registry.h"

namespace ember {

// A ray cast's layer mask holds one bit per layer.
constexpr int LayerBit(int layer) { return 1 << layer; }
// Colliders on this layer are left out of picking.
constexpr int kIgnoreRaycastLayer = 2;

class BoxCollider : public Behaviour {
public:
    Vec3 center;           // local to the node
    Vec3 size{1, 1, 1};    // local to the node (scaled with it)

    // Distance along the ray to the box's surface; false when the ray misses or starts inside.
    bool Intersect(const Ray& ray, float& distance) const;
    static void Describe(Kind<BoxCollider>& k);
};

}  // namespace ember
