// Rays and what a ray cast hits: the camera makes rays, the colliders answer them.
#pragma once

#include "platform/math.h"

namespace ember {

class Node;

struct RaycastHit {
    Node* node = nullptr;  // the node of the collider hit
    Vec3 point;
    float distance = 0;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

// Where a ray (origin + t * direction, t >= 0) first meets an axis-aligned box from `lo` to `hi`:
// the one test the colliders and the solver's model of a press both use. A ray that starts
// inside the box does not meet it (a press from inside a piece picks nothing), nor one that
// only grazes it along a face it runs beside.
bool RayMeetsBox(const Vec3& origin, const Vec3& direction, const Vec3& lo, const Vec3& hi, float& distance);

}  // namespace ember
