/*
 * Looks over the live board for mechanics worth explaining and shows a short caption for each one
 * not yet dismissed. The first frame fills a queue once; each later frame may move one entry from
 * the queue to the panel, as long as the board takes input. A tap stores a preference that keeps
 * the caption out of later queues. The key of the caption on screen is the shared state: it is
 * empty when no caption is up, and both the frame step and the dismissal branch on it.
 */
#include "flow/mechanic_captions.h"

#include "board/object_on_grid.h"
#include "board/pressure_plate.h"
#include "board/tile.h"
#include "control/touch_input_handler.h"
#include "fire/burnable_script.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "progress/progress_keys.h"
#include "flow/swipe_ghost.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/world.h"

namespace ember {

namespace {

const MechanicCaption kWater{"Water", "Water puts the fire out: keep a barrel off the fire's way."};
const MechanicCaption kOneWay{"OneWay", "Some pieces pass the fire on only through their open sides."};
const MechanicCaption kSlow{"Slow", "A piece with an hourglass burns slowly: the fire waits on it."};
const MechanicCaption kNoBurn{"NoBurn", "Not every piece burns: the fire stops at one that does not."};
const MechanicCaption kPlates{"Plates", "A piece resting on a plate holds its gate open."};
const MechanicCaption kFlasks{"Flasks", "A flask bursts when the piece on its tile catches fire."};
const MechanicCaption kPanning{"Panning", "Hold still on the floor, then drag to look around the room."};

// The caption's key becomes part of a stored name, "Water" giving "SeenCaptionWater". Renaming a
// key would bring back a caption the player has already dismissed.
std::string SeenKey(const char* aKey) { return std::string("SeenCaption") + aKey; }

// A piece open only forward and backward gives 2, which MechanicsOnBoard takes as one-way; three
// open sides give 3, which it does not.
int OpenSides(const BurnableDirections& d) {
    return int(d.forward) + int(d.backward) + int(d.left) + int(d.right);
}

// Any part of the piece, as the board marks each slow part with an hourglass.
bool HasSlowPart(const Node& aObject) {
    for (int i = 0; i < aObject.ChildCount(); ++i)
        if (auto* b = aObject.Child(i)->GetBehaviour<Burnable_Script>(); b && b->SlowSeconds() > 0) return true;
    return false;
}

}  // namespace

// Flags are gathered first and turned into captions at the end, so each mechanic comes once and in
// a fixed order, however many pieces have it and in whatever order they are found.
std::vector<MechanicCaption> MechanicsOnBoard(World& aWorld) {
    bool water = false, oneWay = false, noBurn = false, slow = false;
    for (ObjectOnGrid* o : aWorld.FindBehaviours<ObjectOnGrid>()) {
        Node& node = o->GetNode();
        if (node.GetBehaviourInChildren<StartObject_Script>() || node.GetBehaviourInChildren<GoalObject>())
            continue;
        auto* burnable = node.GetBehaviourInChildren<Burnable_Script>();
        // Tested before burnability, so a barrel counts as water only, whatever its other burn
        // settings say.
        if (burnable && burnable->myIsWaterBarrel) {
            water = true;
        } else if (!burnable || !burnable->myIsBurnable) {
            // Only a piece the player can move counts here; a fixed piece that does not burn
            // raises no caption.
            noBurn = noBurn || o->myMoveType != MoveType::NotMovable;
        } else {
            // A side or two closed is the idea; a piece closed on one side only is furniture.
            oneWay = oneWay || OpenSides(burnable->myBurnDirections) <= 2;
            slow = slow || HasSlowPart(node);
        }
    }
    bool flasks = false;
    for (Tile* t : aWorld.FindBehaviours<Tile>()) flasks = flasks || t->GetIsBonusTile();
    // One bound above 0 is enough: x = 0 with z = 2 counts as a board that pans.
    bool panning = false;
    for (TouchInputHandler* control : aWorld.FindBehaviours<TouchInputHandler>(true))
        panning = panning || control->myCameraBounds.x > 0 || control->myCameraBounds.z > 0;
    // This order is also the order in which the queue shows them.
    std::vector<MechanicCaption> out;
    if (water) out.push_back(kWater);
    if (oneWay) out.push_back(kOneWay);
    if (slow) out.push_back(kSlow);
    if (noBurn) out.push_back(kNoBurn);
    if (!aWorld.FindBehaviours<PressurePlate>().empty()) out.push_back(kPlates);
    if (flasks) out.push_back(kFlasks);
    if (panning) out.push_back(kPanning);
    return out;
}

std::vector<MechanicCaption> UnseenCaptions(World& aWorld) {
    std::vector<MechanicCaption> out;
    // Only a stored 1 counts as dismissed; with another value the caption is still due.
    for (const MechanicCaption& c : MechanicsOnBoard(aWorld))
        if (aWorld.Prefs().GetInt(SeenKey(c.key)) != 1) out.push_back(c);
    return out;
}

void MechanicCaptions::FirstFrame() {
    const std::string& scene = GetWorld().ActiveSceneName();
    // The tutorial teaches in its own words.
    if (scene != progress_keys::kTutorialScene && scene != progress_keys::kMainMenuScene)
        myQueue = UnseenCaptions(GetWorld());
    Show(false);
}

// Hiding also forgets the key, so no key is left behind for a hidden panel. Showing leaves the key
// alone, and the caller has to set it.
void MechanicCaptions::Show(bool aShow) {
    if (Node* panel = myPanel.Get()) panel->SetActive(aShow);
    if (!aShow) myShownKey.clear();
}

void MechanicCaptions::Frame() {
    if (myShownKey.empty()) Show(false);  // the in-game UI's children are all shown at a load
    if (myQueue.empty() && myShownKey.empty()) return;
    World& world = GetWorld();
    SwipeGhost* ghost = GetNode().GetBehaviourInChildren<SwipeGhost>();
    // One thing at a time: the ghost finger's lesson first.
    bool free = BoardIsArranging(world) && !(ghost && ghost->Showing());
    if (!free) {
        // The search needs myShownKey, so it must run before Show(false) clears it.
        if (!myShownKey.empty()) {
            // Back in the queue's front: a run or a pause hides it unread.
            for (const MechanicCaption& c : MechanicsOnBoard(world))
                if (myShownKey == c.key) myQueue.insert(myQueue.begin(), c);
            Show(false);
        }
        return;
    }
    // A caption has no time limit: it stays until Dismiss, or until the board stops taking input.
    if (!myShownKey.empty() || myQueue.empty()) return;
    // Copied before the erase, which would leave a reference to the front entry pointing at the
    // wrong element or at none.
    MechanicCaption next = myQueue.front();
    myQueue.erase(myQueue.begin());
    if (UIText* text = myText.Get()) text->text = next.text;
    Show(true);
    myShownKey = next.key;
}

void MechanicCaptions::Dismiss() {
    if (myShownKey.empty()) return;
    // Stored before Show(false), which empties the key that names the preference.
    GetWorld().Prefs().SetInt(SeenKey(myShownKey.c_str()), 1);
    Show(false);
}

void MechanicCaptions::Describe(Kind<MechanicCaptions>& k) {
    k.Field("myPanel", &MechanicCaptions::myPanel);
    k.Field("myText", &MechanicCaptions::myText);
    k.Operation("Dismiss", &MechanicCaptions::Dismiss);
}
EMBER_REGISTER_KIND(MechanicCaptions);

}  // namespace ember
