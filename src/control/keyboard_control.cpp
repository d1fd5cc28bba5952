/*
 * Plays the board from the keyboard by feeding key presses into the code that touch play uses.
 * Each frame, Frame first decides whether the arrows belong to the button focus or to the board,
 * then moves the selection or slides the selected piece through TouchInputHandler, and finally
 * lights the fire if asked. The selection, the lit tiles and the two Enter flags carry over
 * between frames. Whenever the board loses the keys, the highlight and the pending Enter press are
 * dropped.
 */
#include "control/keyboard_control.h"

#include <cmath>
#include <limits>

#include "board/object_on_grid.h"
#include "board/object_on_grid_child.h"
#include "board/tile.h"
#include "control/touch_input_handler.h"
#include "fire/start_object_script.h"
#include "board/game_run.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/node.h"
#include "platform/state_dump.h"
#include "platform/ui_focus.h"
#include "platform/world.h"

namespace ember {

namespace {

// The order settles ties in BoardDirectionOnScreen, where an earlier side keeps its place against
// an equal one.
constexpr NeighborDirection kSides[] = {NeighborDirection::North, NeighborDirection::East,
                                        NeighborDirection::South, NeighborDirection::West};

// The board direction closest to a screen direction (x right, y up) as the camera sees it.
NeighborDirection BoardDirectionOnScreen(World& world, float aRight, float aUp) {
    // These stand in when there is no camera or an axis cannot be flattened.
    Vec3 forward{0, 0, 1}, right{1, 0, 0};
    if (Camera* cam = world.MainCamera()) {
        Vec3 f = cam->GetNode().Forward(), r = cam->GetNode().Rotation() * Vec3{1, 0, 0};
        // Only the horizontal part counts. A camera looking straight down has forward (0, -1, 0),
        // whose x and z sum to 0, so there is no direction to normalize and the default +z stays.
        if (std::fabs(f.x) + std::fabs(f.z) > 1e-4f) forward = Vec3{f.x, 0, f.z}.Normalized();
        if (std::fabs(r.x) + std::fabs(r.z) > 1e-4f) right = Vec3{r.x, 0, r.z}.Normalized();
    }
    Vec3 want = right * aRight + forward * aUp;
    NeighborDirection best = NeighborDirection::North;
    // Lies below the dot product of any two unit vectors, so the first side is taken at once.
    float bestDot = -2;
    for (NeighborDirection d : kSides) {
        float dot = Dot(ObjectOnGrid::NeighborDirectionToVector(d), want);
        if (dot > bestDot) {
            bestDot = dot;
            best = d;
        }
    }
    return best;
}

bool CanSlide(const ObjectOnGrid& o) {
    // Pieces carrying the start object are left out because picking one by touch starts the run
    // instead of sliding it.
    return o.myMoveType != MoveType::NotMovable && o.IsActiveAndEnabled() &&
           !o.GetNode().GetBehaviourInChildren<StartObject_Script>();
}

}  // namespace

NeighborDirection KeyboardControl::ArrowDirection() const {
    const InputState& in = GetWorld().Input();
    // If several arrows go down in one frame, only the first in this order counts: Up, Down,
    // Right, Left.
    if (in.Pressed(Key::Up)) return BoardDirectionOnScreen(GetWorld(), 0, 1);
    if (in.Pressed(Key::Down)) return BoardDirectionOnScreen(GetWorld(), 0, -1);
    if (in.Pressed(Key::Right)) return BoardDirectionOnScreen(GetWorld(), 1, 0);
    if (in.Pressed(Key::Left)) return BoardDirectionOnScreen(GetWorld(), -1, 0);
    return NeighborDirection::Invalid;
}

// The nearest slidable piece that way, counting sideways distance double; the first arrow picks
// the piece nearest the start object.
void KeyboardControl::MoveSelection(NeighborDirection aDirection) {
    World& world = GetWorld();
    ObjectOnGrid* from = mySelected.Get();
    Vec3 origin;
    if (from) {
        origin = from->GetNode().Position();
    } else if (auto* start = world.FindBehaviour<StartObject_Script>()) {
        origin = start->GetNode().Position();
    }
    Vec3 v = ObjectOnGrid::NeighborDirectionToVector(aDirection);
    ObjectOnGrid* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (ObjectOnGrid* o : world.FindBehaviours<ObjectOnGrid>()) {
        if (o == from || !CanSlide(*o)) continue;
        Vec3 d = o->GetNode().Position() - origin;
        // Height is ignored, so pieces of different heights compare by their place on the board.
        d.y = 0;
        float along = Dot(d, v);
        float across = (d - v * along).Length();
        // Drops pieces behind or level with the selection. If none is left, the selection stays
        // where it was.
        if (from && along < 0.5f) continue;
        // Along +x, a piece 3 ahead scores 3, while one 1 ahead and 1.5 to the side scores 1 + 2 *
        // 1.5 = 4, so the straight one wins. Without a selection the arrow's direction plays no
        // part.
        float score = from ? along + 2 * across : d.Length();
        if (score < bestScore) {
            bestScore = score;
            best = o;
        }
    }
    if (best) mySelected = best;
}

void KeyboardControl::ShowSelection(bool aShow) {
    // Clears the tiles lit last time before lighting new ones, since a slide or a new selection
    // changes which tiles the piece covers.
    for (const Ref<Tile>& t : myLitTiles)
        if (Tile* tile = t.Get()) tile->SetIsHovered(false);
    myLitTiles.clear();
    ObjectOnGrid* selected = mySelected.Get();
    if (!aShow || !selected) return;
    for (const Ref<ObjectOnGridChild>& part : selected->myChildren) {
        Tile* tile = part ? part->myTile.Get() : nullptr;
        if (!tile) continue;
        tile->SetIsHovered(true);
        myLitTiles.emplace_back(tile);
    }
}

// As the in-game start button does, so the camera follows the runner too.
void KeyboardControl::Light() {
    World& world = GetWorld();
    if (auto* button = world.FindBehaviour<StartButtonScript>()) {
        button->StartSimulation();
    } else if (auto* start = world.FindBehaviour<StartObject_Script>()) {
        start->StartSimulation();
    }
}

// With a chain break recorded this retries through GameRun. Otherwise it stops the simulation, but
// only if no screen is shown, so R does nothing on other screens.
void KeyboardControl::Reset() {
    GameRun* gm = GameRun::Of(GetWorld());
    if (gm && gm->GetChainBreakAt()) {
        gm->TryAgain();  // the lose screen is up
    } else if (!gm || gm->GetShownScreens().empty()) {
        if (auto* start = GetWorld().FindBehaviour<StartObject_Script>()) start->StopSimulation();
    }
}

void KeyboardControl::Frame() {
    World& world = GetWorld();
    const InputState& in = world.Input();
    TouchInputHandler* touch = world.FindBehaviour<TouchInputHandler>();
    if (GetNode().IsDestroyPending()) return;  // a second manager's copy, on its way out
    UIFocus& focus = world.UIKeyboardFocus();
    // Where the board does not take the arrows (menus, end screens, a run), they move the
    // button focus; so they do once a button has the focus (Tab).
    int focusStep = in.Pressed(Key::Down) || in.Pressed(Key::Right) ? 1
                    : in.Pressed(Key::Up) || in.Pressed(Key::Left) ? -1
                                                                    : 0;
    // Returns before R is read, so a paused game cannot be reset from here.
    if (!touch || GetTime().Paused()) {
        ShowSelection(false);
        myEnterDown = false;
        focus.MoveFocus(world, focusStep);
        return;
    }
    // Must come before the running check below, which returns early; otherwise R could not stop a
    // run in progress.
    if (in.Pressed(Key::R)) Reset();
    GameRun* gm = GameRun::Of(world);
    bool running = gm && gm->GetIsgameStarted();
    if (!touch->IsActiveAndEnabled() || running || focus.Focused()) {
        ShowSelection(false);
        // Forgets an Enter press begun on the board, so that letting go after the board has lost
        // the keys cannot light the fire later.
        myEnterDown = false;
        focus.MoveFocus(world, focusStep);
        return;
    }
    if (in.Pressed(Key::Enter)) {
        myEnterDown = true;
        myEnterSlid = false;
    }
    NeighborDirection d = ArrowDirection();
    if (d != NeighborDirection::Invalid) {
        bool slide = in.Held(Key::Shift) || in.Held(Key::Enter);
        // Without a selection there is nothing to slide, so even Shift with an arrow picks a piece
        // first.
        if (slide && mySelected) {
            // Going through the touch handler gives a key slide the same history record, sound and
            // refusal nudge as a swipe.
            touch->SlideObject(*mySelected, d);
            // Stays set over several arrows during one hold. A refused slide counts too, as
            // SlideObject reports no result.
            myEnterSlid = myEnterSlid || in.Held(Key::Enter);
        } else {
            MoveSelection(d);
        }
    }
    // Enter lights on its release, if this control saw it go down (not a button's press) and no
    // slide went with it.
    bool light = in.Pressed(Key::Space) || (in.Released(Key::Enter) && myEnterDown && !myEnterSlid);
    // Cleared only after the line above has read it.
    if (in.Released(Key::Enter)) myEnterDown = false;
    // Relights every frame to follow the piece, and goes dark in the frame that lights the fire.
    ShowSelection(!light);
    if (light) Light();
}

void KeyboardControl::Describe(Kind<KeyboardControl>&) {}
EMBER_REGISTER_KIND(KeyboardControl);

namespace {
// Dumps the selected piece's node path, or an empty value when there is no control or no
// selection.
DumpSectionRegistrar keyboardSection("keyboardSelection", [](World& w) -> Value {
    auto* k = w.FindBehaviour<KeyboardControl>();
    ObjectOnGrid* selected = k ? k->mySelected.Get() : nullptr;
    return selected ? Value(selected->GetNode().PathName()) : Value();
});
}  // namespace

}  // namespace ember
