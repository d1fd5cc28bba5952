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

}  // namespace ember
