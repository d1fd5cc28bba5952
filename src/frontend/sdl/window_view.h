// The window's view for the engine: its drawable size, its density from the display's DPI
// (96 DPI is one pixel per CSS px; --pixel-ratio overrides it) and the safe area asked for on
// the command line (a desktop window has none of its own).
#pragma once

#include "frontend/session/run_options.h"
#include "frontend/sdl/gl_window.h"
#include "platform/view.h"

namespace ember::gl {

ViewMetrics WindowView(const GlWindow& window, const RunOptions& options);

}  // namespace ember::gl
