// A camera: looks along its node's forward axis (+z), y up. Its field of view is vertical, in
// degrees. The main camera is the first live camera marked main (else the first live camera).
// The view may sit `pullBack` units behind the node along that axis: framing the board for the
// view's shape moves the view, not the node, so whatever pans the node keeps its own figures.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ray.h"
#include "platform/registry.h"

namespace ember {

class Camera : public Behaviour {
public:
    float fieldOfView = 60;
    float nearClip = 0.1f;
    float farClip = 200;
    bool isMain = true;
    Rgba backgroundColor{0.05f, 0.04f, 0.08f, 1};
    float pullBack = 0;  // world units behind the node along its axis (negative: ahead of it)
    // The player's own zoom and pan on top of that (two fingers): units closer along the axis,
    // and a shift of the view across the world. Zero: the view as framed.
    float closer = 0;
    Vec3 shift;
    // Where the axis meets the screen, off the view's centre (viewport units): the framing centres
    // the board in the space the bars leave free without turning the camera.
    Vec2 lensShift;
    // The framing's magnification about the axis point: the picture is enlarged without the eye
    // coming nearer, so what hides what stays as the farther view shows it. One: none.
    float lensZoom = 1;

    // Where the view is seen from: the node's position moved back by `pullBack`, then by the
    // player's zoom and pan.
    Vec3 ViewPosition() const;
    // The pull-back at which every point lies inside `region` (viewport units, 0..1, holding the
    // axis point for that lens shift) for this field of view and the world's view size, were the node at `nodePosition`;
    // the direction of view stays.
    float PullBackToFit(const std::vector<Vec3>& points, Vec2 regionMin, Vec2 regionMax,
                        float fieldOfViewDegrees, Vec3 nodePosition, Vec2 withLensShift = {}) const;
    // The viewport point on the axis: what the view is centred on (the tour and the follow aim it).
    Vec2 AxisViewportPoint() const { return {0.5f + lensShift.x, 0.5f + lensShift.y}; }

    // View rays; screen points are pixels from the bottom left, viewport points 0..1.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;
    // Where a world point appears on screen (pixels, bottom left); z is the depth along the view.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    float Aspect() const;
    // The slope, per unit of depth, from the axis to the view's top edge: the field of view with
    // the lens zoom taken in. What the picture is drawn with.
    float TanHalfView() const;

    static void Describe(Kind<Camera>& k);
};

}  // namespace ember
