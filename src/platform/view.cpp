/*
 * Estimates pixel density from the view's shape when the frontend gives none, and cuts the
 * safe-area insets out of the view.
 */
#include "platform/view.h"

#include <algorithm>

namespace ember {

namespace {
constexpr float kPhoneShortSideCss = 390;
constexpr float kPhoneLandscapeAspect = 1.9f;  // 16:9 desktops stay desktops
constexpr float kPhonePortraitAspect = 1.6f;
constexpr float kTabletWidthCss = 540;         // an upright view shorter than a phone's
}  // namespace

float PixelsPerCssPx(const ViewMetrics& view, Vec2 desktopCanvas) {
    if (view.pixelsPerCssPx > 0) return view.pixelsPerCssPx;
    float w = view.size.x, h = view.size.y;
    if (w <= 0 || h <= 0) return 1;
    // A 1170x2532 view passes the upright test (2532 >= 1872) and gives 1170 / 390 = 3.
    if (h >= kPhonePortraitAspect * w || w >= kPhoneLandscapeAspect * h)
        return std::min(w, h) / kPhoneShortSideCss;
    // 1080x1440 is too short for a phone, so it gives 1080 / 540 = 2.
    if (h > w) return w / kTabletWidthCss;
    if (desktopCanvas.x <= 0 || desktopCanvas.y <= 0) return 1;
    return std::min(w / desktopCanvas.x, h / desktopCanvas.y);
}

ViewRect SafeRect(const ViewMetrics& view) {
    const ViewInsets& s = view.safeArea;
    // Each inset is clamped alone, so two can still overlap: 70 and 60 of 100 leave width 0.
    float left = std::clamp(s.left, 0.0f, view.size.x), right = std::clamp(s.right, 0.0f, view.size.x);
    float bottom = std::clamp(s.bottom, 0.0f, view.size.y), top = std::clamp(s.top, 0.0f, view.size.y);
    return {left, bottom, std::max(0.0f, view.size.x - left - right),
            std::max(0.0f, view.size.y - bottom - top)};
}

}  // namespace ember
