// Holds the camera a swipe is seen through; no logic of its own.
#pragma once

#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class SwipeInput : public Behaviour {
public:
    Ref<Camera> myPlayerCamera;

    static void Describe(Kind<SwipeInput>& k) {
        k.Field("myPlayerCamera", &SwipeInput::myPlayerCamera);
    }
};

}  // namespace ember
