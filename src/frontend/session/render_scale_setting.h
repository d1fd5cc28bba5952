// The player's render scale as the frontends read it: the command line's choice, else the
// Settings page's (absent: automatic).
#pragma once

#include <string>

#include "progress/progress_keys.h"
#include "platform/prefs.h"
#include "platform/render_scale.h"

namespace ember {

inline RenderScaleChoice ChosenRenderScale(const std::string& commandLine, const PreferenceStore& prefs) {
    RenderScaleChoice c;
    if (!commandLine.empty() && RenderScaleChoice::Parse(commandLine, c)) return c;
    return RenderScaleChoice::FromSetting(prefs.GetInt(progress_keys::kSettingsRenderScale));
}

}  // namespace ember
