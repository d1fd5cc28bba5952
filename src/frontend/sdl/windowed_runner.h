// The game in a window (SDL + OpenGL).
#pragma once

#include "frontend/session/run_options.h"

namespace ember {

int RunWindowed(const RunOptions& options);

}  // namespace ember
