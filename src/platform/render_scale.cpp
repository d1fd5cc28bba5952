/*
 * Converts a render scale choice between text, a stored percentage and a fraction, and picks the
 * automatic scale from frame times. NoteFrame gathers a window of intervals, judges it by its
 * median, and moves one step down on a miss or one up after enough quiet windows. A step up that
 * fails at once lengthens the wait for the next.
 */
#include "platform/render_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ember {

bool RenderScaleChoice::Parse(const std::string& text, RenderScaleChoice& out) {
    if (text == "auto" || text == "Auto") {
        out = RenderScaleChoice{};
        return true;
    }
    if (text.empty()) return false;
    bool percent = text.back() == '%';
    std::string number = percent ? text.substr(0, text.size() - 1) : text;
    char* end = nullptr;
    float v = std::strtof(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(v)) return false;
    if (percent) v /= 100.0f;
    // Without a percent sign the number is a fraction, so "75" is refused; the clamp below removes
    // what the tolerance lets through.
    if (v < kMinRenderScale - 1e-6f || v > 1.0f + 1e-6f) return false;
    out.automatic = false;
    out.fixed = std::clamp(v, kMinRenderScale, 1.0f);
    return true;
}

RenderScaleChoice RenderScaleChoice::FromSetting(int percent) {
    RenderScaleChoice c;
    // Anything the settings page never writes reads as the automatic choice.
    if (percent >= 50 && percent <= 100) {
        c.automatic = false;
        c.fixed = static_cast<float>(percent) / 100.0f;
    }
    return c;
}

int RenderScaleChoice::ToSetting() const {
    return automatic ? 0 : static_cast<int>(std::lround(fixed * 100.0f));
}

std::string RenderScaleChoice::Text() const {
    return automatic ? "auto" : std::to_string(ToSetting()) + "%";
}

AutoRenderScale::AutoRenderScale(bool softwareRenderer) {
    if (softwareRenderer) {
        steps_ = kSoftwareSteps;
        stepCount_ = static_cast<int>(std::size(kSoftwareSteps));
    }
}

void AutoRenderScale::NoteFrame(double intervalMs, double budgetMs) {
    if (!(intervalMs >= 0) || !(budgetMs > 0)) return;
    window_[filled_++] = intervalMs;
    if (filled_ < kWindow) return;
    filled_ = 0;
    // Reordering the window is harmless, as the next frame refills it from index 0. With a 10 ms
    // budget, a median above 12 ms is a miss.
    std::nth_element(window_, window_ + kWindow / 2, window_ + kWindow);
    const bool missed = window_[kWindow / 2] > budgetMs * kMissFactor;
    if (missed) {
        quiet_ = 0;
        // A step up that at once missed is taken back, and the next try waits twice as long.
        if (justRaised_) quietNeeded_ = std::min(quietNeeded_ * 2, 64 * kQuietWindows);
        justRaised_ = false;
        if (step_ + 1 < stepCount_) {
            ++step_;
            ++changes_;
        }
        return;
    }
    // Surviving one window ends the trial: a later miss lowers the scale without doubling the
    // wait.
    justRaised_ = false;
    // The wait starts at 10 windows (300 frames), then 20, 40 and so on up to 640.
    if (step_ > 0 && ++quiet_ >= quietNeeded_) {
        quiet_ = 0;
        --step_;
        ++changes_;
        justRaised_ = true;
    }
}

}  // namespace ember
