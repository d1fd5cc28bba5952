// The menu content itself: every screen builds, every button is bound, and on every screen shape
// (phones upright and on their side, desktop windows) the buttons are big enough for a thumb,
// the text is legible, and nothing overlaps or leaves the safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <filesystem>

#include "editor/editor_session.h"
#include "editor/room_screen.h"
#include "flow/tutorial_script.h"
#include "rooms/room_store.h"
#include "flow/ui_manager.h"
#include "platform/animator.h"
#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/node.h"
#include "platform/ui.h"
#include "platform/view.h"
#include "platform/world.h"

using namespace ember;

namespace {

struct Screen {
    const char* scene;
    const char* page;  // a main-menu page opened by its operation, or ""
};

// A view: its size, and the safe area a notch and a home bar take.
struct Shape {
    float w, h;
    ViewInsets safe;
};

std::string Name(const Shape& a) { return std::to_string(int(a.w)) + "x" + std::to_string(int(a.h)); }

// The rectangles of the active buttons, toggles and sliders, as the player can reach them.
std::vector<std::pair<std::string, ScreenRect>> Widgets(World& w) {
    std::vector<std::pair<std::string, ScreenRect>> out;
    auto add = [&](Behaviour* b) {
        out.push_back({b->GetNode().PathName(), b->GetNode().GetBehaviour<UIRect>()->ScreenRectangle()});
    };
    for (UIButton* b : w.FindBehaviours<UIButton>()) add(b);
    for (UIToggle* t : w.FindBehaviours<UIToggle>()) add(t);
    for (UISlider* s : w.FindBehaviours<UISlider>()) add(s);
    return out;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void CheckLayout(World& w, const std::string& what) {
    SCOPED_TRACE(what);
    auto widgets = Widgets(w);
    ASSERT_FALSE(widgets.empty());
    const ViewMetrics& view = w.View();
    ViewRect safe = SafeRect(view);
    float css = PixelsPerCssPx(view);
    for (size_t i = 0; i < widgets.size(); ++i) {
        const auto& [name, r] = widgets[i];
        // A thumb is about 9 mm: 48 CSS px.
        EXPECT_GE(std::min(r.w, r.h) / css, 47.99f) << name << " is too small to touch";
        EXPECT_GE(r.x, safe.x - 0.5f) << name;
        EXPECT_GE(r.y, safe.y - 0.5f) << name;
        EXPECT_LE(r.x + r.w, safe.x + safe.w + 0.5f) << name;
        EXPECT_LE(r.y + r.h, safe.y + safe.h + 0.5f) << name;
        for (size_t j = i + 1; j < widgets.size(); ++j)
            EXPECT_FALSE(Overlap(r, widgets[j].second)) << name << " overlaps " << widgets[j].first;
    }
    for (UIText* t : w.FindBehaviours<UIText>()) {
        if (t->text.empty()) continue;
        float px = t->fontSize * t->GetNode().GetBehaviour<UIRect>()->EffectiveScale();
        EXPECT_GE(px / css, 14) << t->GetNode().PathName() << " is too small to read";
    }
}

const Shape kShapes[] = {
    {540, 1170, {}},                 // a phone upright (read as 390 CSS px wide)
    {1170, 540, {}},                 // the same phone on its side
    {1280, 720, {}},                 // the desktop window
    {1024, 768, {}},                 // shapes in between
    {1560, 720, {}},
    {720, 1280, {}},
    {768, 1024, {}},                 // a tablet upright
    {1260, 540, {}},                 // 21:9
    {540, 1260, {0, 0, 88, 60}},     // 9:21 with a notch and a home bar
    {1170, 540, {88, 88, 0, 42}},    // on its side, the notch left or right
};

void ApplyShape(World& w, const Shape& a) {
    ViewMetrics v;
    v.size = {a.w, a.h};
    v.safeArea = a.safe;
    w.SetView(v);
}

// The in-game panel and the help bar: the board's own buttons, under a prompt or a loading screen.
void HideBoardButtons(UIManager& ui) {
    ui.myMenuButtons->SetActive(false);
    if (Node* bar = ui.GetNode().FindChild("HelpBar")) bar->SetActive(false);
}

}  // namespace

TEST(MenuLayout, MainMenuPagesFitEveryShape) {
    for (const Shape& a : kShapes) {
        // "vibration": the settings page as a device that can vibrate shows it, with a fourth toggle.
        for (const char* page : {"", "GoToSettings", "vibration", "ResetProgressPrompt", "GoToCredits", "GoToLevelSelection"}) {
            World w(EMBERPATH_CONTENT_DIR);
            ApplyShape(w, a);
            w.Prefs().SetInt("Level01_4x4Easynumberofbonuses", 3);
            std::string err;
            ASSERT_TRUE(w.LoadScene("MainMenu", err)) << err;
            w.Step(1 / 60.f);
            UIManager* ui = w.FindBehaviour<UIManager>();
            ASSERT_NE(ui, nullptr);
            std::string op = page;
            if (op == "vibration") {
                ui->OfferVibration();
                op = "GoToSettings";
            }
            if (op == "ResetProgressPrompt") ui->GoToSettings();
            if (!op.empty()) KindRegistry::Get().Find("UIManager")->FindOperation(op)->call(*ui, "");
            w.Step(1 / 60.f);
            if (std::string(page) == "vibration") {
                std::vector<std::string> names;
                for (const auto& widget : Widgets(w)) names.push_back(widget.first);
                EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                        [](const std::string& n) { return n.size() >= 6 && n.compare(n.size() - 6, 6, "Toggle") == 0; }),
                          4)
                    << "every toggle shows at " << Name(a);
            }
            CheckLayout(w, std::string(page) + " at " + Name(a));
            EXPECT_TRUE(w.Log().Lines().empty()) << w.Log().Lines().front();
        }
    }
}

// My rooms (with no room and with a page of them) and the editor (its smallest and largest
// boards, a proof's answer in its status line).
TEST(MenuLayout, MyRoomsAndTheEditorFitEveryShape) {
    const std::string folder = ::testing::TempDir() + "/layout-rooms";
    rooms::RoomStore store(folder);
    for (const char* step : {"empty", "list", "new", "small", "large"}) {
        if (std::string(step) == "list")
            for (int i = 0; i < 9; ++i) {
                rooms::Room r = rooms::BlankRoom(4, 4);
                r.name = "A Rather Long Room Name";
                r.par = i;
                std::string error;
                ASSERT_GT(store.Save(0, r, error), 0) << error;
            }
        for (const Shape& a : kShapes) {
            World w(EMBERPATH_CONTENT_DIR);
            ApplyShape(w, a);
            w.Prefs().Open(folder + "/prefs.json", w.Log());
            std::string err;
            ASSERT_TRUE(w.LoadScene("Rooms", err)) << err;
            w.Step(1 / 60.f);
            RoomScreen* screen = w.FindBehaviour<RoomScreen>();
            ASSERT_NE(screen, nullptr);
            std::string st = step;
            using V = RoomAction::Verb;
            if (st != "empty" && st != "list") screen->Do({V::NewRoom});
            for (int i = 0; st == "small" && i < 3; ++i) screen->Do({V::Width, -1}), screen->Do({V::Depth, -1});
            for (int i = 0; st == "large" && i < 3; ++i) screen->Do({V::Width, 1}), screen->Do({V::Depth, 1});
            if (st == "large") screen->Do({V::Prove});
            w.Step(1 / 60.f);
            w.Step(1 / 60.f);
            CheckLayout(w, st + " at " + Name(a));
            EXPECT_TRUE(w.Log().Lines().empty()) << w.Log().Lines().front();
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(MenuLayout, LevelUIPromptsEndScreensAndLoadingFitEveryShape) {
    for (const Shape& a : kShapes) {
        for (const char* screen : {"", "left", "escape", "ui/win_screen", "ui/lose_screen", "ui/loading_screen", "tutorial"}) {
            World w(EMBERPATH_CONTENT_DIR);
            ApplyShape(w, a);
            std::string s = screen;
            if (s == "left") w.Prefs().SetInt("SettingsLeftHanded", 1);
            std::string err;
            ASSERT_TRUE(w.LoadScene(s == "tutorial" ? "Tutorial" : "Level01_4x4Easy", err)) << err;
            w.Step(1 / 60.f);
            UIManager* ui = w.FindBehaviour<UIManager>();
            ASSERT_NE(ui, nullptr);
            if (s == "escape") {
                w.Input().escapePressed = true;
            } else if (s == "ui/loading_screen") {
                Template t;
                ASSERT_TRUE(w.Content().GetTemplate(s, t, err)) << err;
                w.Instantiate(t, &ui->GetNode());
                HideBoardButtons(*ui);  // the loading screen covers them
            } else if (s.rfind("ui/", 0) == 0) {
                ui->ShowInGameUI(false);  // as a win or a loss does
                Template t;
                ASSERT_TRUE(w.Content().GetTemplate(s, t, err)) << err;
                w.Instantiate(t);
                ASSERT_TRUE(w.Content().GetTemplate("ui/victory_text", t, err)) << err;
                w.Instantiate(t, &ui->GetNode());
            }
            w.Step(1 / 60.f);
            if (s == "escape") {
                // The board's own buttons stay under the prompt; only the prompt's must be clear.
                HideBoardButtons(*ui);
            }
            if (s.empty() || s == "left") {
                // While arranging, the in-game panel and the whole help bar are up and checked.
                std::vector<std::string> names;
                for (const auto& widget : Widgets(w)) names.push_back(widget.first);
                for (const char* button : {"Window contents/Start Button", "HelpBar/Hint Button",
                                           "HelpBar/Rearrange Button", "HelpBar/Undo Button", "HelpBar/Redo Button"})
                    EXPECT_NE(std::find(names.begin(), names.end(), std::string("In Game Menu/") + button), names.end())
                        << button << " at " << Name(a);
            }
            CheckLayout(w, s + " at " + Name(a));
        }
    }
}

// Text that shares a screen must not run into a button (the win screen's title, the tutorial's
// lines over the in-game panel, the victory text over the end screen, the settings page's hint
// with and without the vibration toggle), nor the end screens' lines into each other.
TEST(MenuLayout, LabelsStayClearOfOtherButtons) {
    for (const Shape& a : kShapes) {
        for (const char* scene : {"Tutorial", "win", "lose", "settings", "vibration"}) {
            World w(EMBERPATH_CONTENT_DIR);
            ApplyShape(w, a);
            std::string s = scene, err;
            bool settings = s == "settings" || s == "vibration";
            bool end = s == "win" || s == "lose";
            ASSERT_TRUE(w.LoadScene(end ? "Level01_4x4Easy" : settings ? "MainMenu" : s, err)) << err;
            w.Step(1 / 60.f);
            if (settings) {
                UIManager* ui = w.FindBehaviour<UIManager>();
                if (s == "vibration") ui->OfferVibration();
                ui->GoToSettings();
            }
            if (end) {
                UIManager* ui = w.FindBehaviour<UIManager>();
                ui->ShowInGameUI(false);
                Template t;
                ASSERT_TRUE(w.Content().GetTemplate("ui/" + s + "_screen", t, err)) << err;
                w.Instantiate(t);
            }
            if (s == "win") {
                UIManager* ui = w.FindBehaviour<UIManager>();
                Template t;
                ASSERT_TRUE(w.Content().GetTemplate("ui/victory_text", t, err)) << err;
                w.Instantiate(t, &ui->GetNode());
                // The result lines as a win fills them.
                for (UIText* t : w.FindBehaviours<UIText>()) {
                    if (t->GetNode().name == "Result") t->text = "26 slides / par 26";
                    if (t->GetNode().name == "Result Note") t->text = "New best! Can you match par?";
                }
            }
            w.Step(1 / 60.f);
            SCOPED_TRACE(s + " at " + Name(a));
            auto widgets = Widgets(w);
            std::vector<std::pair<std::string, ScreenRect>> labels;
            for (UIText* t : w.FindBehaviours<UIText>()) {
                if (t->text.empty() || t->GetNode().GetBehaviourInParent<UIButton>() ||
                    t->GetNode().GetBehaviourInParent<UIToggle>())
                    continue;
                ScreenRect r = t->GetNode().GetBehaviour<UIRect>()->ScreenRectangle();
                for (const auto& [name, b] : widgets)
                    EXPECT_FALSE(Overlap(r, b)) << t->GetNode().PathName() << " runs into " << name;
                labels.push_back({t->GetNode().PathName(), {r.x + 0.5f, r.y + 0.5f, r.w - 1, r.h - 1}});
            }
            // The end screen's lines stack: title, subtitle, result and its note never cross.
            if (end) {
                for (size_t i = 0; i < labels.size(); ++i)
                    for (size_t j = i + 1; j < labels.size(); ++j)
                        EXPECT_FALSE(Overlap(labels[i].second, labels[j].second))
                            << labels[i].first << " runs into " << labels[j].first;
            }
        }
    }
}

TEST(MenuContent, EveryScreenButtonIsBound) {
    World w(EMBERPATH_CONTENT_DIR);
    std::string err;
    for (const char* scene : {"MainMenu", "Tutorial", "Level01_4x4Easy"}) {
        ASSERT_TRUE(w.LoadScene(scene, err)) << err;
        for (const char* t : {"ui/win_screen", "ui/lose_screen"}) {
            Template tt;
            ASSERT_TRUE(w.Content().GetTemplate(t, tt, err)) << err;
            w.Instantiate(tt);
        }
        w.Step(1 / 60.f);
        for (UIButton* b : w.FindBehaviours<UIButton>(true)) {
            SCOPED_TRACE(b->GetNode().PathName());
            ASSERT_FALSE(b->onClick.empty());
            for (const Binding& bind : b->onClick) EXPECT_TRUE(bind.target) << bind.operation;
        }
    }
}

TEST(MenuContent, LevelNamePanelHidesAtTheEndOfItsAnimation) {
    World w(EMBERPATH_CONTENT_DIR);
    std::string err;
    ASSERT_TRUE(w.LoadScene("Level01_4x4Easy", err)) << err;
    w.Step(1 / 60.f);
    UIManager* ui = w.FindBehaviour<UIManager>();
    ASSERT_TRUE(ui->myLevelNamePanel);
    EXPECT_TRUE(ui->myLevelNamePanel->ActiveSelf());
    EXPECT_EQ(ui->myHideLevelNameAnimator->CurrentStateName(), "Idle");
    ui->HideLevelNamePanelAnimation();
    for (int i = 0; i < 30; ++i) w.Step(1 / 60.f);
    EXPECT_EQ(ui->myHideLevelNameAnimator->CurrentStateName(), "HideLevelName");
    EXPECT_TRUE(ui->myLevelNamePanel->ActiveSelf());
    for (int i = 0; i < 40; ++i) w.Step(1 / 60.f);
    EXPECT_FALSE(ui->myLevelNamePanel->ActiveSelf());
}

TEST(MenuContent, TutorialHasItsLightsPanelsAndAStatelyTable) {
    World w(EMBERPATH_CONTENT_DIR);
    std::string err;
    ASSERT_TRUE(w.LoadScene("Tutorial", err)) << err;
    w.Step(1 / 60.f);
    TutorialScript* t = w.FindBehaviour<TutorialScript>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mySpotLights.size(), 4u);
    ASSERT_EQ(t->myTutorialText.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(t->myTutorialText[i]->ActiveSelf(), i == 0) << i;
    // The resting state plays past its end, so that early taps can advance.
    for (int i = 0; i < 70; ++i) w.Step(1 / 60.f);
    EXPECT_GT(t->myTableSlideAnimation->GetCurrentNormalizedTime(0), 1);
    EXPECT_TRUE(w.Log().Lines().empty());
}
