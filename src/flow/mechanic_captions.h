// One short caption for each mechanic the first time a level has it (water barrels, pieces with
// closed sides, slow pieces, pieces that never burn, plates and gates, flasks, a board that pans), shown once
// the board takes input, dismissed by a tap and remembered in the preference store.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace ember {

class Node;
class World;

struct MechanicCaption {
    const char* key;   // stored as "SeenCaption" + key once dismissed
    const char* text;
};

// The mechanics present on the live board, in the order their captions come.
std::vector<MechanicCaption> MechanicsOnBoard(World& aWorld);
// The captions of the board's mechanics the player has not dismissed yet.
std::vector<MechanicCaption> UnseenCaptions(World& aWorld);

class MechanicCaptions : public Behaviour {
public:
    Ref<Node> myPanel;    // shown while a caption is up; a tap on it calls Dismiss
    Ref<UIText> myText;

    void Dismiss();
    const std::string& ShownKey() const { return myShownKey; }

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<MechanicCaptions>& k);

private:
    void Show(bool aShow);
    std::vector<MechanicCaption> myQueue;
    std::string myShownKey;
};

}  // namespace ember
