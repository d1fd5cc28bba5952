// The win screen's result lines: the slides used against par and the hints taken, read from the
// game manager's record of the run.
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class UIText;
struct LevelResult;

class WinResultText : public Behaviour {
public:
    Ref<UIText> myResultText;  // "Slides 7 / par 6"
    Ref<UIText> myNoteText;    // how that compares, and the hints

    static std::string ResultLine(const LevelResult& aResult);
    static std::string NoteLine(const LevelResult& aResult, bool aIsBest);

    void Wake() override;
    static void Describe(Kind<WinResultText>& k);
};

}  // namespace ember
