/*
 * Holds one offscreen framebuffer for the reduced 3D picture and copies it to the window. Bind
 * makes or reuses it, the caller renders into it, and Present stretches the result. One incomplete
 * framebuffer sets refused_, after which Bind returns 0 for the rest of the object's life.
 */
#include "frontend/gl/scaled_target.h"

namespace ember::gl {

ScaledTarget::~ScaledTarget() { Release(); }

void ScaledTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

// Returns the name without leaving it bound; the caller binds it, as SceneRenderer::Draw does.
GLuint ScaledTarget::Bind(int width, int height) {
    if (refused_) return 0;
    // Any change of size rebuilds all three objects, since their storage is allocated for exact
    // dimensions.
    if (!fbo_ || width != width_ || height != height_) {
        Release();
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetLinearClamped();
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            // Full size from now on: a picture at the window's size beats none.
            Release();
            refused_ = true;
            return 0;
        }
        // Recorded only for a complete framebuffer, as the reuse test and the blit in Present rely
        // on it.
        width_ = width;
        height_ = height;
    }
    return fbo_;
}

void ScaledTarget::Present(int width, int height) {
    if (!fbo_) return;
    // A filtered blit: no shader, and a software rasteriser copies it faster than it samples.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour only: the UI needs no scene depth, and GL does not allow linear filtering in a depth
    // blit.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scene left the viewport at the reduced size, which would shrink whatever is drawn next.
    glViewport(0, 0, width, height);
}

}  // namespace ember::gl
