// Reads the frame just drawn and writes it as a PNG.
#pragma once

#include <string>

namespace ember::gl {

// False when the file cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace ember::gl
