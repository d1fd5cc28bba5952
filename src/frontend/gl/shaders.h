// GLSL sources of the renderer. Each starts with "#version 330 core" on its first line and uses
// nothing beyond GLSL ES 3.00, so AdaptShaderSource can make an ES shader of it.
#pragma once

namespace ember::gl::shaders {

constexpr int kMaxLights = 8;

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kRoomFragment;  // with kLitVertex and ROOM (and BOARDS, COURSES) defined
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSpriteVertex;    // particles and UI: position, uv, colour
extern const char* const kUiFragment;

}  // namespace ember::gl::shaders
