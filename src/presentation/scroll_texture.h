// Scrolls the node's main texture at a constant speed, computed from the game clock so that it
// never drifts with uneven frames.
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class Renderer;

class ScrollTexture : public Behaviour {
public:
    float myScrollX = 0.5f;  // texture widths per second
    float myScrollY = 0.5f;  // texture heights per second
    Ref<Renderer> myRenderer;

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<ScrollTexture>& k);
};

}  // namespace ember
