// The 3D picture drawn below the window's resolution: an offscreen colour and depth target of
// the scaled size, stretched over the window (filtered) before the UI is drawn at full size.
#pragma once

#include "frontend/gl/gl_api.h"

namespace ember::gl {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // The framebuffer to draw `width` x `height` pixels into (made or resized as needed); 0
    // when the driver refuses it, and the caller draws at full size instead.
    GLuint Bind(int width, int height);
    // Stretches the last picture over the window's framebuffer of `width` x `height`.
    void Present(int width, int height);

private:
    void Release();

    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool refused_ = false;
};

}  // namespace ember::gl
