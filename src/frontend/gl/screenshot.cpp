/*
 * Reads the bound framebuffer back as RGBA bytes, makes them opaque and hands them to
 * stb_image_write as a PNG.
 */
#include "frontend/gl/screenshot.h"

#include <vector>

#include "frontend/gl/gl_api.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace ember::gl {

bool WriteScreenshot(const std::string& path, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    // Rows come back without padding, matching the width * 4 stride passed to the writer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Starting at 3 and stepping by 4 touches only alpha bytes: 3, 7, 11.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
    stbi_flip_vertically_on_write(1);  // GL rows run bottom up
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace ember::gl
