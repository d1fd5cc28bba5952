// Box colliders for ray casts. A collider's layer is its node's layer.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ray.h"
#include "platform/registry.h"

namespace ember {

class BoxCollider : public Behaviour {
public:
    Vec3 center;           // local to the node
    Vec3 size{1, 1, 1};    // local to the node (scaled with it)

    // Distance along the ray to the box's surface; false when the ray misses or starts inside.
    bool Intersect(const Ray& ray, float& distance) const;
    static void Describe(Kind<BoxCollider>& k);
};

}  // namespace ember
