// Matrices of the game's left-handed world (+x right, +y up, +z forward) for OpenGL. The view
// matrix mirrors z so that the camera's forward axis becomes OpenGL's -z; that mirror turns the
// meshes' counter-clockwise triangles clockwise on screen, hence glFrontFace(GL_CW).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/math.h"

namespace ember::gl {

inline glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec4 ToGlm(Rgba c) { return {c.r, c.g, c.b, c.a}; }

inline glm::mat4 RotationMatrix(Quat q) {
    glm::vec3 x = ToGlm(q * Vec3{1, 0, 0}), y = ToGlm(q * Vec3{0, 1, 0}), z = ToGlm(q * Vec3{0, 0, 1});
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0);
    m[1] = glm::vec4(y, 0);
    m[2] = glm::vec4(z, 0);
    return m;
}

// Translation * rotation * scale.
inline glm::mat4 ModelMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    glm::mat4 m = RotationMatrix(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(ToGlm(position), 1);
    return m;
}

inline glm::mat4 ViewMatrix(Vec3 position, Quat rotation) {
    glm::mat4 world = ModelMatrix(position, rotation, {1, 1, 1});
    glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    return mirror * glm::inverse(world);
}

inline glm::mat4 ProjectionMatrix(float verticalFovDegrees, float aspect, float nearClip,
                                  float farClip) {
    return glm::perspective(glm::radians(verticalFovDegrees), aspect, nearClip, farClip);
}

}  // namespace ember::gl
