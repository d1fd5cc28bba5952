// The one way the renderer reaches OpenGL: libepoxy on the desktop (3.3 core or ES 3.0), the
// WebGL2 (ES 3.0) headers in the browser.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace ember::gl {

// False on an ES context, whose shaders need the ES header (AdaptShaderSource).
inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// True where the driver rasterises on the processor (Mesa's llvmpipe or softpipe, SwiftShader):
// there pixels cost the cores the game runs on. A browser that hides its renderer reads as a GPU.
bool IsSoftwareRenderer();

// The bound 2D texture filtered linearly and clamped at its edges, for a texture that is not
// tiled over a surface (the shadow map, the lowered 3D picture, a font atlas).
void SetLinearClamped();

}  // namespace ember::gl
