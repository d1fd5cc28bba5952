/*
 * Builds menu templates and the main menu scene from the content directory and checks the
 * behaviours, art and stored settings they come up with. Each test makes its own World, so no
 * nodes carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include "flow/scene_loader.h"
#include "flow/ui_manager.h"
#include "platform/prefs.h"
#include "platform/content.h"
#include "platform/node.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "presentation/background_color_script.h"
#include "presentation/skybox_light_changer.h"

using namespace ember;

namespace {

// A failed lookup is recorded with its name and error but does not end the test, because a fatal
// assertion cannot be used in a function that returns a value. The result is then null, so callers
// assert on it before use.
Node* InstantiateNamed(World& world, const std::string& name, Node* parent = nullptr) {
    Template t;
    std::string err;
    EXPECT_TRUE(world.Content().GetTemplate(name, t, err)) << name << ": " << err;
    return t ? world.Instantiate(t, parent) : nullptr;
}

TEST(MenuContent, BackgroundTemplateCarriesItsPulseAndTheSkyLight) {
    World world(EMBERPATH_CONTENT_DIR);
    Node* bg = InstantiateNamed(world, "background");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->name, "BackgroundPrefab");
    EXPECT_EQ(bg->GetBehaviour<MeshRenderer>()->mesh, "background");
    EXPECT_NE(bg->GetBehaviour<BackgroundColorScript>(), nullptr);
    EXPECT_NE(bg->GetBehaviourInParent<SkyboxLightChanger>(), nullptr);
}

TEST(MenuContent, LoadingScreenShowsArtAndASliderFromTheStart) {
    World world(EMBERPATH_CONTENT_DIR);
    Node* canvas = world.CreateNode("Canvas");
    canvas->AddBehaviour<UIRoot>();
    Node* screen = InstantiateNamed(world, "ui/loading_screen", canvas);
    ASSERT_NE(screen, nullptr);
    auto* loader = screen->GetBehaviour<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_GE(loader->myLoadingScreenArt.size(), 3u);
    world.Step(1 / 60.f);
    ASSERT_TRUE(loader->myLoadingSlider);
    EXPECT_EQ(loader->myLoadingSlider->value, 0);
    // Searching backwards from index 0 can match only at the start, so this is a prefix test.
    EXPECT_TRUE(loader->myBackgroundImage->sprite.name.rfind("loading_", 0) == 0);
}

// A phone may close the page while the settings page is open: each toggle keeps its own setting
// the moment it changes (and no other: a second tab may have changed those), not only on the way
// back.
TEST(MenuContent, EverySettingsToggleIsKeptWhenItChanges) {
    World world(EMBERPATH_CONTENT_DIR);
    std::string err;
    ASSERT_TRUE(world.LoadScene("MainMenu", err)) << err;
    world.Step(1 / 60.f);
    UIManager* menu = nullptr;
    // Picks the manager that has a music toggle; if several do, the last one found wins.
    for (UIManager* m : world.FindBehaviours<UIManager>())
        if (m->myMusicToggle) menu = m;
    ASSERT_NE(menu, nullptr);
    menu->GoToSettings();
    const std::pair<UIToggle*, const char*> toggles[] = {
        {menu->myMusicToggle.Get(), "SettingsMusic"},
        {menu->myLeftHandedToggle.Get(), "SettingsLeftHanded"},
        {menu->mySoundEffectsToggle.Get(), "SettingsSoundEffects"},
        {menu->myVibrationToggle.Get(), "SettingsVibration"},
    };
    for (size_t i = 0; i < std::size(toggles); ++i) {
        auto [toggle, key] = toggles[i];
        ASSERT_NE(toggle, nullptr) << key;
        // Keys further down the table must still be absent: at i = 1, entries 2 and 3 are checked.
        for (size_t later = i + 1; later < std::size(toggles); ++later)
            EXPECT_FALSE(world.Prefs().HasKey(toggles[later].second)) << key;
        // Both values are read before the first change: a toggle that starts on goes off, then on,
        // and must store 0, then 1.
        for (bool on : {!toggle->isOn, toggle->isOn}) {
            toggle->SetIsOn(on);
            ASSERT_TRUE(world.Prefs().HasKey(key)) << key;
            EXPECT_EQ(world.Prefs().GetInt(key), on ? 1 : 0) << key;
        }
    }
}

}  // namespace
