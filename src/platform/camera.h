// A camera: looks along its node's forward axis (+z), y up. Its field of view is vertical, in
// degrees. The main camera is the first live camera marked main (else the first live camera).
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace ember {

struct Ray;

class Camera : public Behaviour {
public:
    float fieldOfView = 60;
    float nearClip = 0.1f;
    float farClip = 200;
    bool isMain = true;
    Rgba backgroundColor{0.05f, 0.04f, 0.08f, 1};

    // View rays; screen points are pixels from the bottom left, viewport points 0..1.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;
    // Where a world point appears on screen (pixels, bottom left); z is the depth along the view.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    float Aspect() const;

    static void Describe(Kind<Camera>& k);
};

}  // namespace ember
