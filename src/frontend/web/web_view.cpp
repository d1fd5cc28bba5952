/*
 * Measures the page's canvas and turns the result into the numbers the game lays out and draws
 * with. UpdateView asks the browser afresh on each call and keeps nothing in between, so a resized
 * canvas is picked up at the next call; ToViewMetrics only converts its result.
 */
#include "frontend/web/web_view.h"

#include <algorithm>
#include <cmath>

#include <emscripten.h>
#include <emscripten/html5.h>

namespace ember::web {
namespace {

// The page's probe element is padded by env(safe-area-inset-*); its computed padding resolves them.
EM_JS(double, SafeInsetCss, (int side), {
    var probe = document.getElementById('safe-area');
    if (!probe) return 0;
    var style = getComputedStyle(probe);
    var v = parseFloat([style.paddingLeft, style.paddingRight, style.paddingTop, style.paddingBottom][side]);
    return isFinite(v) ? v : 0;
});

}  // namespace

ViewSize UpdateView() {
    ViewSize v;
    emscripten_get_element_css_size("#canvas", &v.cssWidth, &v.cssHeight);
    v.devicePixelRatio = emscripten_get_device_pixel_ratio();
    // Negated so that NaN falls back to 1 too, as zero and negatives do.
    if (!(v.devicePixelRatio > 0)) v.devicePixelRatio = 1;
    v.pixelRatio = std::min(v.devicePixelRatio, kMaxPixelRatio);
    v.pixelWidth = std::max(1, static_cast<int>(std::lround(v.cssWidth * v.pixelRatio)));
    v.pixelHeight = std::max(1, static_cast<int>(std::lround(v.cssHeight * v.pixelRatio)));
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    // Setting a canvas's size clears it even when the size is the same, hence the check.
    if (w != v.pixelWidth || h != v.pixelHeight)
        emscripten_set_canvas_element_size("#canvas", v.pixelWidth, v.pixelHeight);
    float s = static_cast<float>(v.pixelRatio);
    // The capped ratio, as for the buffer: on a 3x phone an inset of 40 CSS pixels becomes 80.
    v.safeLeft = static_cast<float>(SafeInsetCss(0)) * s;
    v.safeRight = static_cast<float>(SafeInsetCss(1)) * s;
    v.safeTop = static_cast<float>(SafeInsetCss(2)) * s;
    v.safeBottom = static_cast<float>(SafeInsetCss(3)) * s;
    return v;
}

ViewMetrics ToViewMetrics(const ViewSize& v) {
    ViewMetrics m;
    m.size = {static_cast<float>(v.pixelWidth), static_cast<float>(v.pixelHeight)};
    m.pixelsPerCssPx = static_cast<float>(v.pixelRatio);
    m.safeArea = {v.safeLeft, v.safeRight, v.safeTop, v.safeBottom};
    return m;
}

}  // namespace ember::web
