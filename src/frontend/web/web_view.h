// The page's view of the screen: the canvas's size in CSS pixels, the device pixel ratio and the
// safe-area insets (notches, rounded corners). The one place of the web build that knows them;
// the drawing buffer is sized here too.
#pragma once

#include "platform/view.h"

namespace ember::web {

// Above this many device pixels per CSS pixel the picture is drawn at this ratio and scaled up:
// a 3x phone would fill 2.25x the pixels of 2x for little that a player can see.
constexpr double kMaxPixelRatio = 2.0;

struct ViewSize {
    double cssWidth = 0, cssHeight = 0;  // the canvas, CSS pixels
    double devicePixelRatio = 1;         // as the browser reports it
    double pixelRatio = 1;               // drawn at: device pixels per CSS pixel, capped
    int pixelWidth = 1, pixelHeight = 1; // the drawing buffer
    // Safe-area insets in drawing-buffer pixels.
    float safeLeft = 0, safeRight = 0, safeTop = 0, safeBottom = 0;
};

// Measures the canvas and, when its pixel size changed, resizes its drawing buffer.
ViewSize UpdateView();

// The same view as the engine takes it: drawing-buffer pixels, pixels per CSS pixel, safe area.
ViewMetrics ToViewMetrics(const ViewSize& v);

}  // namespace ember::web
