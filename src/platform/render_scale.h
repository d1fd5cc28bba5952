// How much of the window's resolution the 3D picture is drawn at (the UI is always drawn at full
// size): a fixed fraction, or the automatic choice that steps down while frames miss their
// budget and tries a step up again after a quiet spell. Plain logic, no GL: the frontends feed it
// the time between frames.
#pragma once

#include <iterator>
#include <string>

namespace ember {

struct RenderScaleChoice {
    bool automatic = true;
    float fixed = 1.0f;  // kMinRenderScale..1 when not automatic

    // "auto", a fraction ("0.75") or a percentage ("75%"); false for anything else or a value
    // outside kMinRenderScale..1.
    static bool Parse(const std::string& text, RenderScaleChoice& out);
    // As the preference store keeps it: 0 automatic, else the percentage.
    static RenderScaleChoice FromSetting(int percent);
    int ToSetting() const;
    std::string Text() const;  // "auto" or "75%"
};

inline constexpr float kMinRenderScale = 0.5f;

class AutoRenderScale {
public:
    // `softwareRenderer`: the processor's cores draw the pixels, and a lowered picture costs
    // its stretch over the window (one filtered copy of every pixel) about what it saves in wall
    // time: there the choice keeps full scale.
    explicit AutoRenderScale(bool softwareRenderer = false);

    // One frame took `intervalMs` where the target frame rate allows `budgetMs`.
    void NoteFrame(double intervalMs, double budgetMs);
    float Scale() const { return steps_[step_]; }
    int Changes() const { return changes_; }
    // False where only full scale pays (a software rasteriser).
    bool Steps() const { return stepCount_ > 1; }

    static constexpr int kWindow = 30;           // frames judged together
    static constexpr double kMissFactor = 1.2;   // a window whose median is this over budget
    static constexpr int kQuietWindows = 10;     // windows without a miss before a step up

private:
    static constexpr float kSteps[] = {1.0f, 0.85f, 0.75f, 0.6f, 0.5f};
    static constexpr float kSoftwareSteps[] = {1.0f};

    const float* steps_ = kSteps;
    int stepCount_ = static_cast<int>(std::size(kSteps));
    int step_ = 0;
    double window_[kWindow] = {};
    int filled_ = 0;
    int quiet_ = 0;
    int quietNeeded_ = kQuietWindows;  // doubles each time a step up had to be taken back
    bool justRaised_ = false;
    int changes_ = 0;
};

}  // namespace ember
