// The menus played through the command line with scripted clicks, read back from the state dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct MenuRun {
    int status = -1;
    json dump;
};

// Plays a script from the main menu with a preference file that starts as `prefs` (or absent).
MenuRun PlayFromMainMenu(const std::string& name, const std::string& script, const std::string& prefs = "",
                     const std::string& scene = "MainMenu") {
    // One folder per test process: other checkouts may run the same suite at the same time.
    fs::path dir = fs::temp_directory_path() /
                   ("emberpath_menus_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!prefs.empty()) std::ofstream(dir / "prefs.json") << prefs;
    std::string cmd = std::string(EMBERPATH_BINARY) + " --headless --scene " + scene + " --prefs '" +
                      (dir / "prefs.json").string() + "' --dump-state '" + (dir / "out.json").string() + "'";
    if (!script.empty())
        cmd += " --input '" + std::string(EMBERPATH_SOURCE_DIR) + "/tests/flow/scenarios/" + script + "'";
    cmd += " 2>/dev/null";
    MenuRun r;
    r.status = std::system(cmd.c_str());
    std::ifstream in(dir / "out.json");
    if (in) r.dump = json::parse(in, nullptr, false);
    in.close();
    fs::remove_all(dir);
    return r;
}

// The in-game menu's manager when there is one (a level has its own canvas too), else the
// main menu's.
const json* Manager(const json& dump) {
    for (const char* name : {"In Game Menu", "Canvas"})
        for (const auto& m : dump["ui"]["managers"])
            if (m["node"] == name) return &m;
    return nullptr;
}

TEST(MenuScenario, ANewPlayerGoesThroughTheTutorialIntoTheFirstLevel) {
    MenuRun r = PlayFromMainMenu("first_play", "first_play.input");
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(r.dump.is_object());
    EXPECT_EQ(r.dump["scene"], "Level01_4x4Easy");
    EXPECT_EQ(r.dump["prefs"]["HasPlayedTutorial"], 1);
    EXPECT_EQ(r.dump["prefs"]["LastLevel"], "Level01_4x4Easy");
    EXPECT_EQ(r.dump["log"].size(), 0u) << r.dump["log"];
    const json* m = Manager(r.dump);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ((*m)["levelName"], "Level 01");
    EXPECT_EQ((*m)["pages"]["levelNamePanel"], true);
    EXPECT_EQ((*m)["pages"]["backButtons"], false);
}

// Sound effects have a toggle of their own beside music, on in a fresh store, stored on the way
// back like the other settings.
TEST(MenuScenario, SoundEffectsOffIsStoredOnTheWayBack) {
    MenuRun r = PlayFromMainMenu("effects_off", "sound_effects_off.input");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.dump["prefs"]["SettingsSoundEffects"], 0);
    EXPECT_EQ(r.dump["prefs"]["SettingsMusic"], 1);
    const json* m = Manager(r.dump);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ((*m)["soundEffectsToggle"], false);
}

TEST(MenuScenario, MusicOffIsStoredOnTheWayBack) {
    MenuRun r = PlayFromMainMenu("music_off", "music_off.input");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.dump["prefs"]["SettingsMusic"], 0);
    EXPECT_EQ(r.dump["prefs"]["SettingsLeftHanded"], 0);
    const json* m = Manager(r.dump);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ((*m)["pages"]["menuButtons"], true);
    EXPECT_EQ((*m)["pages"]["settings"], false);
    EXPECT_EQ((*m)["pages"]["backButtons"], false);
}

// The music setting was never stored: it stays absent, that is on.
TEST(MenuScenario, ResetLeavesOnlyTheTutorialMarkAndTheStoredSettings) {
    MenuRun r = PlayFromMainMenu(
        "reset", "reset_progress.input",
        R"({"format": "emberpath-preferences-1", "ints": {"SettingsLeftHanded": 1, "HasPlayedTutorial": 1, "Level01_4x4Easy": 1,
                     "Level01_4x4Easybonus": 3, "Level01_4x4Easynumberofbonuses": 1},
            "strings": {"LastLevel": "Level01_4x4Easy"}})");
    ASSERT_EQ(r.status, 0);
    json want = {{"HasPlayedTutorial", 0}, {"SettingsLeftHanded", 1}, {"LastLevel", "Tutorial"}};
    EXPECT_EQ(r.dump["prefs"], want);
    const json* m = Manager(r.dump);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ((*m)["pages"]["resetPrompt"], false);
    EXPECT_EQ((*m)["pages"]["settingsButtons"], true);
}

// The entry after `scene` in the scene list, or "MainMenu" after the last.
std::string NextInSceneList(const std::string& scene) {
    std::ifstream in(std::string(EMBERPATH_SOURCE_DIR) + "/content/scenes.list");
    std::string line;
    bool found = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (found) return line;
        found = line == scene;
    }
    return "MainMenu";
}

TEST(MenuScenario, AWonLevelShowsItsCoalAndNextGoesOnInTheSceneList) {
    MenuRun won = PlayFromMainMenu("win", "win_next.input", "", "Level01_4x4Easy");
    ASSERT_EQ(won.status, 0);
    EXPECT_EQ(won.dump["log"].size(), 0u) << won.dump["log"];
    EXPECT_EQ(won.dump["scene"], NextInSceneList("Level01_4x4Easy"));
    ASSERT_EQ(won.dump["prefs"]["Level01_4x4Easy"], 1);

    json prefs = {{"format", "emberpath-preferences-1"}, {"ints", json::object()}, {"strings", json::object()}};
    for (auto& [k, v] : won.dump["prefs"].items()) prefs[v.is_string() ? "strings" : "ints"][k] = v;
    MenuRun menu = PlayFromMainMenu("levels", "levels.input", prefs.dump());
    ASSERT_EQ(menu.status, 0);
    ASSERT_GE(menu.dump["levelSelect"].size(), 1u);
    const json& first = menu.dump["levelSelect"][0];
    EXPECT_EQ(first["scene"], "Level01_4x4Easy");
    EXPECT_EQ(first["coal"], true);
    EXPECT_EQ(first["icons"], won.dump["prefs"]["Level01_4x4Easynumberofbonuses"]);
    EXPECT_EQ(first["taken"], std::min(first["icons"].get<int>(),
                                       won.dump["prefs"]["Level01_4x4Easybonus"].get<int>()));
    EXPECT_EQ(first["title"], "4x4 Easy");
    // A level never opened shows its own name and its flasks (none here), and looks unwon.
    bool sawNext = false;
    for (const auto& b : menu.dump["levelSelect"]) {
        if (b["scene"] != "Level02_FirstSlide") continue;
        sawNext = true;
        EXPECT_EQ(b["title"], "First Slide");
        EXPECT_EQ(b["icons"], 0);
        EXPECT_EQ(b["coal"], false);
    }
    EXPECT_TRUE(sawNext);
}

TEST(MenuScenario, ALevelButtonOpensItsLevel) {
    MenuRun r = PlayFromMainMenu("level_click", "level_click.input");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.dump["scene"], "Level01_4x4Easy");
    EXPECT_EQ(r.dump["prefs"]["LastLevel"], "Level01_4x4Easy");
}

TEST(MenuScenario, EscapeQuitsTheMainMenu) {
    MenuRun r = PlayFromMainMenu("escape", "escape.input");
    ASSERT_EQ(r.status, 0);
    EXPECT_LT(r.dump["frame"].get<int>(), 10);  // the script would wait 5 s more
}

TEST(MenuScenario, TheMenuButtonOffersTheWayBackWithoutAKeyboard) {
    MenuRun r = PlayFromMainMenu("menu_button", "menu_button.input", "", "Level01_4x4Easy");
    ASSERT_EQ(r.status, 0);
    const json* m = Manager(r.dump);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ((*m)["pages"]["backButtons"], true);
    EXPECT_EQ(r.dump["scene"], "Level01_4x4Easy");
}

// Play with a "LastLevel" the scene list does not hold (a renamed level, a damaged store) opens
// the tutorial while it was never played and the first level after it, and says why.
TEST(MenuScenario, PlayWithAnUnknownLastLevelStartsWhereANewPlayerWould) {
    struct Case {
        const char* what;
        const char* prefs;
        const char* scene;
        bool logged;
    };
    const Case cases[] = {
        {"renamed level", R"({"ints": {"HasPlayedTutorial": 1}, "strings": {"LastLevel": "Level07_Gone"}})",
         "Level01_4x4Easy", true},
        {"tutorial not played", R"({"ints": {"HasPlayedTutorial": 0}, "strings": {"LastLevel": "Level07_Gone"}})",
         "Tutorial", false},  // the menu points Play at the tutorial before any click
        {"the menu itself", R"({"ints": {"HasPlayedTutorial": 1}, "strings": {"LastLevel": "MainMenu"}})",
         "Level01_4x4Easy", true},
        {"a level of the list", R"({"ints": {"HasPlayedTutorial": 1}, "strings": {"LastLevel": "Level03_TwoStools"}})",
         "Level03_TwoStools", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun r = PlayFromMainMenu("play_last", "play.input",
                                     std::string(R"({"format": "emberpath-preferences-1", )") + (c.prefs + 1));
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.dump["scene"], c.scene);
        EXPECT_TRUE(r.dump["ui"]["loadingScreens"].empty()) << r.dump["ui"]["loadingScreens"];
        bool logged = false;
        for (const auto& line : r.dump["log"])
            logged = logged || line.get<std::string>().find("LastLevel") != std::string::npos;
        EXPECT_EQ(logged, c.logged) << r.dump["log"];
    }
}

bool Shows(const json& dump, const std::string& screen) {
    for (const auto& s : dump["screens"])
        if (s == screen) return true;
    return false;
}

// The leave prompt pauses a run: ten seconds under it change nothing (no lose screen replaces
// it), and "Stay" by a second Escape lets the run play out.
TEST(MenuScenario, TheLeavePromptPausesTheRunUntilStay) {
    const std::string level = "Level01_4x4Easy";
    MenuRun shortly = PlayFromMainMenu("pause_short", "pause_prompt.input", "", level);
    MenuRun later = PlayFromMainMenu("pause_long", "pause_prompt_long.input", "", level);
    MenuRun stay = PlayFromMainMenu("pause_stay", "pause_prompt_stay.input", "", level);
    ASSERT_EQ(shortly.status, 0);
    ASSERT_EQ(later.status, 0);
    ASSERT_EQ(stay.status, 0);
    EXPECT_GT(later.dump["frame"].get<int>(), shortly.dump["frame"].get<int>() + 500);
    EXPECT_EQ(later.dump["time"], shortly.dump["time"]);
    EXPECT_EQ(later.dump["character"], shortly.dump["character"]);
    EXPECT_EQ(later.dump["burnables"], shortly.dump["burnables"]);
    EXPECT_EQ(later.dump["camera"], shortly.dump["camera"]);
    EXPECT_EQ(later.dump["running"], true);
    EXPECT_FALSE(Shows(later.dump, "Lose Screen"));
    const json* m = Manager(later.dump);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ((*m)["pages"]["backButtons"], true);

    EXPECT_TRUE(Shows(stay.dump, "Lose Screen")) << stay.dump["screens"];
    m = Manager(stay.dump);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ((*m)["pages"]["backButtons"], false);
}

json GridObject(const json& dump, const std::string& name) {
    for (const auto& g : dump["gridObjects"])
        if (g["name"] == name) return g;
    return json();
}

// A loss marks the water barrel that put the runner out and leaves the board in view under the
// lose screen, whose first button is "Try again"; that stops the run, keeps the slid stool where
// it is, closes the screen and the mark, and eases the camera back to the arranging view.
TEST(MenuScenario, ALossShowsWhereTheChainBrokeAndTryAgainKeepsTheArrangement) {
    const std::string level = "Level01_4x4Easy";
    MenuRun arranged = PlayFromMainMenu("arranged", "arranged.input", "", level);
    MenuRun lost = PlayFromMainMenu("lose", "lose.input", "", level);
    MenuRun again = PlayFromMainMenu("lose_try_again", "lose_try_again.input", "", level);
    ASSERT_EQ(arranged.status, 0);
    ASSERT_EQ(lost.status, 0);
    ASSERT_EQ(again.status, 0);

    EXPECT_TRUE(Shows(lost.dump, "Lose Screen"));
    EXPECT_EQ(lost.dump["chainBreak"]["node"], "Furniture/Water Barrel 1/Part 0");
    const json barrel = GridObject(lost.dump, "Water Barrel 1");
    ASSERT_TRUE(barrel.is_object());
    EXPECT_EQ(lost.dump["chainBreak"]["mark"][0], barrel["position"][0]);
    EXPECT_EQ(lost.dump["chainBreak"]["mark"][2], barrel["position"][2]);
    // The first button is "Try again"; the panel stands beside the board, clear of its middle.
    std::vector<std::string> labels;
    for (const auto& b : lost.dump["ui"]["buttons"]) {
        labels.push_back(b["label"]);
        EXPECT_LT(b["rect"][0].get<double>() + b["rect"][2].get<double>(), 1280 * 0.25) << b["name"];
    }
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0], "Try again");

    EXPECT_FALSE(Shows(again.dump, "Lose Screen"));
    EXPECT_TRUE(again.dump["chainBreak"].is_null());
    EXPECT_EQ(again.dump["running"], false);
    EXPECT_EQ(GridObject(again.dump, "Stool 1")["position"], GridObject(arranged.dump, "Stool 1")["position"]);
    EXPECT_EQ(again.dump["camera"], arranged.dump["camera"]);
    std::vector<std::string> inGame;
    for (const auto& b : again.dump["ui"]["buttons"]) inGame.push_back(b["name"]);
    // The in-game panel and the help bar are back, ready for the next try, and the water barrel's
    // caption, never dismissed, with them.
    EXPECT_EQ(inGame, (std::vector<std::string>{"Start Button", "Menu Button", "Reset Button", "Hint Button",
                                                "Rearrange Button", "Undo Button", "Redo Button", "Caption"}));
}

// A touch during the intro tour ends it at once in the tour's own end state: the camera where the
// level placed it, the level name on its way out and the board taking input.
TEST(MenuScenario, ATouchDuringTheIntroTourEndsIt) {
    const std::string level = "Level01_4x4Easy";
    MenuRun skipped = PlayFromMainMenu("skip_tour", "skip_tour.input", "", level);
    MenuRun watched = PlayFromMainMenu("watched", "arranged.input", "", level);
    ASSERT_EQ(skipped.status, 0);
    ASSERT_EQ(watched.status, 0);
    EXPECT_LT(skipped.dump["time"].get<double>(), 1.5);
    // The watched tour stops within 0.05 of the placement; the skipped one lands on it.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(skipped.dump["camera"]["position"][i].get<double>(),
                    watched.dump["camera"]["position"][i].get<double>(), 0.05);
    EXPECT_EQ(skipped.dump["camera"]["fieldOfView"], watched.dump["camera"]["fieldOfView"]);
    const json* m = Manager(skipped.dump);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ((*m)["levelNameState"], "HideLevelName");
    // The touch ended the tour and moved nothing.
    EXPECT_EQ(skipped.dump["gridObjects"], PlayFromMainMenu("still", "", "", level).dump["gridObjects"]);
}

// The keyboard plays a whole level: arrows select, Shift or Enter held with an arrow slides,
// Enter alone lights. On the lose screen the arrows take the button focus ("Try again" first)
// and Enter presses it; R does the same at once.
TEST(MenuScenario, TheKeyboardPlaysALevelAndAnswersTheLoseScreen) {
    const std::string level = "Level01_4x4Easy";
    MenuRun won = PlayFromMainMenu("keyboard_win", "keyboard_level01.input", "", level);
    ASSERT_EQ(won.status, 0);
    EXPECT_EQ(won.dump["goal"]["won"], true);
    EXPECT_EQ(won.dump["keyboardSelection"], "Furniture/Water Barrel 1");
    for (const char* script : {"keyboard_lose_focus.input", "keyboard_lose_r.input"}) {
        SCOPED_TRACE(script);
        MenuRun r = PlayFromMainMenu("keyboard_lose", script, "", level);
        ASSERT_EQ(r.status, 0);
        EXPECT_FALSE(Shows(r.dump, "Lose Screen"));
        EXPECT_EQ(r.dump["running"], false);
        EXPECT_TRUE(r.dump["chainBreak"].is_null());
        EXPECT_EQ(GridObject(r.dump, "Stool 1")["position"], json::array({1, 1, 0}));
    }
}

}  // namespace
