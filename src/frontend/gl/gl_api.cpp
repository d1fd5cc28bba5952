#include "frontend/gl/gl_api.h"

#include <string>

namespace ember::gl {

bool IsSoftwareRenderer() {
    const GLubyte* name = glGetString(GL_RENDERER);
    if (!name) return false;
    const std::string r(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (r.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace ember::gl
