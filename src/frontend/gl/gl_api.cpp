/*
 * Helpers that act on the current context: one searches the driver's renderer string, the other
 * sets parameters of the bound texture.
 */
#include "frontend/gl/gl_api.h"

#include <string>

namespace ember::gl {

bool IsSoftwareRenderer() {
    const GLubyte* name = glGetString(GL_RENDERER);
    // Without a current context the string is null, which counts as not software.
    if (!name) return false;
    const std::string r(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (r.find(software) != std::string::npos) return true;
    return false;
}

void SetLinearClamped() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace ember::gl
