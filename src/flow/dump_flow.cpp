// State dump keys of the menus: `ui` (pages and panels shown, every active button and toggle with
// its screen rectangle and label, the loading screen) and `levelSelect` (the level buttons).
#include <string>

#include "flow/level_selection_button.h"
#include "flow/scene_loader.h"
#include "flow/ui_manager.h"
#include "platform/node.h"
#include "platform/animator.h"
#include "platform/state_dump.h"
#include "platform/ui.h"
#include "platform/world.h"

#include "fire/bonus_icon_script.h"

namespace ember {

namespace {

// An unset reference gives null rather than false, so a reader can tell a page this manager does
// not have from one that is hidden. A page under a hidden parent counts as hidden too.
Value Shown(const Ref<Node>& n) {
    if (!n) return Value();
    return n->ActiveInHierarchy();
}

// Four numbers in the order x, y, width, height, or null for a node without a UIRect.
Value Rect(const Node& n) {
    auto* r = n.GetBehaviour<UIRect>();
    if (!r) return Value();
    ScreenRect s = r->ScreenRectangle();
    return Value::List{s.x, s.y, s.w, s.h};
}

// The text is searched for from the node down, since a button's label may sit on a child. No text
// gives an empty string, not null.
std::string Label(const Node& n) {
    auto* t = n.GetBehaviourInChildren<UIText>();
    return t ? t->text : std::string();
}

// One manager's record. Page entries, the level name and the toggles are null where the manager
// lacks the reference, so their keys are always there.
Value Manager(const UIManager& m) {
    Value::Record pages{
        {"menuButtons", Shown(m.myMenuButtons)},
        {"levelSelect", Shown(m.myLevelSelect)},
        {"credits", Shown(m.myCredits)},
        {"settings", Shown(m.mySettings)},
        {"settingsButtons", Shown(m.mySettingsButtons)},
        {"resetPrompt", Shown(m.myResetPrompt)},
        {"backButtons", Shown(m.myBackToMainMenuButtons)},
        {"levelNamePanel", Shown(m.myLevelNamePanel)},
    };
    Value::Record r{{"node", m.GetNode().PathName()}, {"pages", Value(std::move(pages))}};
    r.emplace_back("levelName", m.myLevelNameText ? Value(m.myLevelNameText->text) : Value());
    r.emplace_back("musicToggle", m.myMusicToggle ? Value(m.myMusicToggle->isOn) : Value());
    r.emplace_back("soundEffectsToggle",
                   m.mySoundEffectsToggle ? Value(m.mySoundEffectsToggle->isOn) : Value());
    r.emplace_back("leftHandedToggle",
                   m.myLeftHandedToggle ? Value(m.myLeftHandedToggle->isOn) : Value());
    // Unlike the entries above, this key is left out altogether when there is no animator.
    if (m.myHideLevelNameAnimator)
        r.emplace_back("levelNameState", m.myHideLevelNameAnimator->CurrentStateName());
    return Value(std::move(r));
}

Value BuildUi(World& w) {
    Value::List managers, buttons, toggles, loaders;
    // Each manager found gets its own record, told apart by its `node` path; the in-game UI can
    // carry one as well as the menus.
    for (UIManager* m : w.FindBehaviours<UIManager>()) managers.push_back(Manager(*m));
    for (UIButton* b : w.FindBehaviours<UIButton>()) {
        const Node& n = b->GetNode();
        buttons.push_back(Value::Record{{"name", n.name}, {"path", n.PathName()},
                                        {"label", Label(n)}, {"rect", Rect(n)},
                                        {"interactable", b->interactable}});
    }
    for (UIToggle* t : w.FindBehaviours<UIToggle>()) {
        const Node& n = t->GetNode();
        toggles.push_back(Value::Record{{"name", n.name}, {"path", n.PathName()},
                                        {"label", Label(n)}, {"rect", Rect(n)},
                                        {"isOn", t->isOn}});
    }
    // `slider` is the slider's value as it stands, not scaled here, and `art` is the name of the
    // sprite on the background image. Either is null when the loader has no such reference.
    for (SceneLoader* l : w.FindBehaviours<SceneLoader>()) {
        loaders.push_back(Value::Record{
            {"node", l->GetNode().PathName()},
            {"loading", l->mySceneIsLoading},
            {"slider", l->myLoadingSlider ? Value(l->myLoadingSlider->value) : Value()},
            {"art", l->myBackgroundImage ? Value(l->myBackgroundImage->sprite.name) : Value()}});
    }
    // A kind with nothing in the scene shows up as an empty list, so the four keys are present in
    // every dump.
    return Value::Record{{"managers", Value(std::move(managers))},
                         {"buttons", Value(std::move(buttons))},
                         {"toggles", Value(std::move(toggles))},
                         {"loadingScreens", Value(std::move(loaders))}};
}

Value BuildLevelSelect(World& w) {
    Value::List list;
    for (LevelSelectionButton* b : w.FindBehaviours<LevelSelectionButton>()) {
        // Counts the icons whose taken mark is itself switched on. `icons` below is the number of
        // slots, empty ones included: three slots, one empty and one with its mark on, give icons
        // 3 and taken 1.
        int taken = 0;
        for (const auto& icon : b->myBonusIcons) {
            auto* s = icon ? icon->GetBehaviour<BonusIconScript>() : nullptr;
            if (s && s->myBonusTaken && s->myBonusTaken->ActiveSelf()) ++taken;
        }
        // Either sign is enough: the button wearing the coal sprite, or the won mark switched on.
        // The sprites are tested before they are compared, so two unset ones do not match as coal.
        bool coal = (b->myButtonImage && b->myCoalSprite && b->myButtonImage->sprite == b->myCoalSprite) ||
                    (b->myWonMark && b->myWonMark->ActiveSelf());
        list.push_back(Value::Record{
            {"scene", b->mySceneName},
            {"label", b->myText ? Value(b->myText->text) : Value()},
            {"title", b->myTitleText ? Value(b->myTitleText->text) : Value()},
            {"coal", coal},
            {"icons", static_cast<int>(b->myBonusIcons.size())},
            {"taken", taken},
            {"rect", Rect(b->GetNode())}});
    }
    return list;
}

// Registered when the program's static objects are constructed; the builders run later, with the
// world they are handed.
DumpSectionRegistrar uiSection("ui", BuildUi);
DumpSectionRegistrar levelSelectSection("levelSelect", BuildLevelSelect);

}  // namespace

}  // namespace ember
