// The headless frontend: no window, no sound device; fixed frame time; input from a script.
#pragma once

#include "frontend/session/run_options.h"

namespace ember {

int RunHeadless(const RunOptions& options);

}  // namespace ember
