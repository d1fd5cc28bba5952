#include "frontend/sdl/window_view.h"

#include <SDL.h>

#include <algorithm>

namespace ember::gl {

ViewMetrics WindowView(const GlWindow& window, const RunOptions& options) {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    window.DrawableSize(dw, dh);
    window.WindowSize(ww, wh);
    ViewMetrics view;
    view.size = {static_cast<float>(dw), static_cast<float>(dh)};
    view.safeArea = options.safeArea;
    view.pixelsPerCssPx = options.pixelRatio;
    if (view.pixelsPerCssPx <= 0) {
        float hdpi = 0;
        int display = SDL_GetWindowDisplayIndex(window.Handle());
        // Drivers without a figure (offscreen, some X servers) fail or answer nonsense: the
        // density then stays unknown and the engine reads the view by its shape.
        if (display >= 0 && SDL_GetDisplayDPI(display, nullptr, &hdpi, nullptr) == 0 && hdpi >= 48 &&
            hdpi <= 600) {
            // The DPI is of window points; a high-DPI drawable has more pixels per point.
            float pixelsPerPoint = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
            view.pixelsPerCssPx = std::clamp(hdpi / 96.0f * pixelsPerPoint, 0.5f, 6.0f);
        }
    }
    return view;
}

}  // namespace ember::gl
