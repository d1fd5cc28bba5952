// The menu content itself: every screen builds, every button is bound, the buttons are big enough
// to touch and nothing overlaps or leaves the screen at 16:9, 4:3 and 19.5:9.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/tutorial_script.h"
#include "flow/ui_manager.h"
#include "platform/animator.h"
#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/node.h"
#include "platform/ui.h"
#include "platform/world.h"

using namespace ember;

namespace {

struct Screen {
    const char* scene;
    const char* page;  // a main-menu page opened by its operation, or ""
};

struct Aspect {
    float w, h;
};

// The rectangles of the active buttons and toggles, as the player can reach them.
std::vector<std::pair<std::string, ScreenRect>> Widgets(World& w) {
    std::vector<std::pair<std::string, ScreenRect>> out;
    for (UIButton* b : w.FindBehaviours<UIButton>())
        out.push_back({b->GetNode().PathName(), b->GetNode().GetBehaviour<UIRect>()->ScreenRectangle()});
    for (UIToggle* t : w.FindBehaviours<UIToggle>())
        out.push_back({t->GetNode().PathName(), t->GetNode().GetBehaviour<UIRect>()->ScreenRectangle()});
    return out;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void CheckLayout(World& w, const std::string& what) {
    SCOPED_TRACE(what);
    auto widgets = Widgets(w);
    ASSERT_FALSE(widgets.empty());
    Vec2 screen = w.ScreenSize();
    float scale = std::min(screen.x / 1280, screen.y / 720);
    for (size_t i = 0; i < widgets.size(); ++i) {
        const auto& [name, r] = widgets[i];
        EXPECT_GE(r.h / scale, 48) << name << " is too small to touch";
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.x + r.w, screen.x + 0.5f) << name;
        EXPECT_LE(r.y + r.h, screen.y + 0.5f) << name;
        for (size_t j = i + 1; j < widgets.size(); ++j)
            EXPECT_FALSE(Overlap(r, widgets[j].second)) << name << " overlaps " << widgets[j].first;
    }
}

const Aspect kAspects[] = {{1280, 720}, {1024, 768}, {1560, 720}};

TEST(MenuLayout, MainMenuPagesFitAtEveryAspect) {
    for (Aspect a : kAspects) {
        for (const char* page : {"", "GoToSettings", "ResetProgressPrompt", "GoToCredits", "GoToLevelSelection"}) {
            World w(EMBERPATH_CONTENT_DIR);
            w.SetScreenSize({a.w, a.h});
            w.Prefs().SetInt("Level01_4x4Easynumberofbonuses", 3);
            std::string err;
            ASSERT_TRUE(w.LoadScene("MainMenu", &err)) << err;
            w.Step(1 / 60.f);
            UIManager* ui = w.FindBehaviour<UIManager>();
            ASSERT_NE(ui, nullptr);
            std::string op = page;
            if (op == "ResetProgressPrompt") ui->GoToSettings();
            if (!op.empty()) KindRegistry::Get().Find("UIManager")->FindOperation(op)->call(*ui, "");
            w.Step(1 / 60.f);
            CheckLayout(w, std::string(page) + " at " + std::to_string(int(a.w)) + "x" + std::to_string(int(a.h)));
            EXPECT_TRUE(w.Log().Lines().empty()) << w.Log().Lines().front();
        }
    }
}

TEST(MenuLayout, LevelUIBackButtonsAndEndScreensFitAtEveryAspect) {
    for (Aspect a : kAspects) {
        for (const char* screen : {"", "left", "escape", "ui/win_screen", "ui/lose_screen"}) {
            World w(EMBERPATH_CONTENT_DIR);
            w.SetScreenSize({a.w, a.h});
            if (std::string(screen) == "left") w.Prefs().SetInt("SettingsLeftHanded", 1);
            std::string err;
            ASSERT_TRUE(w.LoadScene("Level01_4x4Easy", &err)) << err;
            w.Step(1 / 60.f);
            std::string s = screen;
            UIManager* ui = w.FindBehaviour<UIManager>();
            ASSERT_NE(ui, nullptr);
            if (s == "escape") {
                w.Input().escapePressed = true;
            } else if (s != "left" && !s.empty()) {
                ui->ShowInGameUI(false);  // as a win or a loss does
                Template t;
                ASSERT_TRUE(w.Content().GetTemplate(s, t, err)) << err;
                w.Instantiate(t);
            }
            w.Step(1 / 60.f);
            if (s == "escape") {
                // The board's own buttons stay under the prompt; only the prompt's must be clear.
                ui->myMenuButtons->SetActive(false);
            }
            CheckLayout(w, s + " at " + std::to_string(int(a.w)) + "x" + std::to_string(int(a.h)));
        }
    }
}

TEST(MenuContent, EveryScreenButtonIsBound) {
    World w(EMBERPATH_CONTENT_DIR);
    std::string err;
    for (const char* scene : {"MainMenu", "Tutorial", "Level01_4x4Easy"}) {
        ASSERT_TRUE(w.LoadScene(scene, &err)) << err;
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
    ASSERT_TRUE(w.LoadScene("Level01_4x4Easy", &err)) << err;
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
    ASSERT_TRUE(w.LoadScene("Tutorial", &err)) << err;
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

}  // namespace
