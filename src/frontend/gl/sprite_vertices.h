// The vertices of camera-facing particles and of the UI: position (3), texture coordinate (2)
// and colour (4) floats, streamed anew every frame.
#pragma once

#include "frontend/gl/gl_api.h"

namespace ember::gl {

constexpr int kSpriteVertexFloats = 9;

struct SpriteBuffer {
    GLuint vao = 0, vbo = 0;

    // Makes the vertex array and its buffer, laid out for the sprite shaders.
    void Create() {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const GLsizei stride = kSpriteVertexFloats * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
        glBindVertexArray(0);
    }
    void Release() {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        vao = vbo = 0;
    }
};

}  // namespace ember::gl
