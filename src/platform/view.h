// The view the game is drawn into, as each frontend knows it: its size in pixels, how many
// pixels make one CSS pixel (1/96 inch on a desktop, the browser's devicePixelRatio on the web;
// 0 when the frontend cannot tell) and the insets that a notch, rounded corners or a system bar
// take from each edge. Frontends set it once a frame with World::SetView; the UI and the camera
// framing read it from there.
#pragma once

#include "platform/math.h"

namespace ember {

struct ViewInsets {
    float left = 0, right = 0, top = 0, bottom = 0;  // pixels
};

struct ViewMetrics {
    Vec2 size{1280, 720};        // pixels
    float pixelsPerCssPx = 0;    // 0: unknown
    ViewInsets safeArea;         // pixels kept clear of buttons and text
};

// Pixels per CSS pixel: the frontend's figure when it has one; else a view shaped like a phone
// (upright at 1.6:1 and taller, or on its side at 1.9:1 and wider) is read as a phone whose short
// side is 390 CSS px, any other upright view as a tablet 540 CSS px across, and any other view
// as a desktop window that shows `desktopCanvas` CSS px (the smaller ratio).
float PixelsPerCssPx(const ViewMetrics& view, Vec2 desktopCanvas = {1280, 720});

// The part of the view inside the safe area, in pixels from the bottom left.
struct ViewRect {
    float x = 0, y = 0, w = 0, h = 0;
};
ViewRect SafeRect(const ViewMetrics& view);

}  // namespace ember
