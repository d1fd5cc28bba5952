/*
 * Plays text input scripts against a world and checks what a behaviour sees in each frame. A
 * script is parsed into commands, a player applies them before every step, and InputLog turns the
 * resulting input into a short string per frame, so a test can compare whole runs. The last tests
 * cover scripts that do not parse and one that fails only while playing.
 */
#include <gtest/gtest.h>

#include "frontend/session/input_script.h"
#include "platform/behaviour.h"
#include "platform/world.h"

using namespace ember;

namespace {

// Records what the world's input looked like in each frame step.
struct InputLog : Behaviour {
    std::vector<std::string> frames;
    // Letters are added in a fixed order, so a frame with several inputs has just one spelling: a
    // press that is also held reads "PH". A frame without input becomes "-".
    void Frame() override {
        const InputState& in = GetWorld().Input();
        std::string s;
        if (in.mousePressed) s += "P";
        if (in.mouseHeld) s += "H";
        if (in.mouseReleased) s += "R";
        for (const auto& t : in.touches)
            s += "T" + std::to_string(static_cast<int>(t.phase));
        if (in.escapePressed) s += "E";
        if (in.Pressed(Key::Ctrl)) s += "C";
        if (in.Pressed(Key::Backspace)) s += "B";
        if (in.Pressed(Key::Z)) s += "Z";
        if (in.Pressed(Key::Y)) s += "Y";
        frames.push_back(s.empty() ? "-" : s);
    }
};

// The frame count must cover the whole script, or the check that the player has finished fails.
std::vector<std::string> Play(const std::string& script, int frames) {
    World world("/nonexistent");
    auto* log = world.CreateNode("Log")->AddBehaviour<InputLog>();
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(ParseInputScript(script, "test.input", commands, error)) << error;
    InputScriptPlayer player(commands, "test.input");
    // Spent before the log is cleared, so that entry 0 is the script's own first frame.
    world.Step(1 / 60.f);  // first-frame step
    log->frames.clear();
    for (int i = 0; i < frames; ++i) {
        // Must run before the step, which is when the log reads the input.
        player.BeforeFrame(world);
        world.Step(1 / 60.f);
    }
    EXPECT_TRUE(player.Finished());
    return log->frames;
}

}  // namespace

TEST(InputScript, MouseAndTouchEdgesLandOnTheirFrames) {
    // A tap takes three frames: pressed, still held, released. The fourth shows that nothing
    // lingers.
    EXPECT_EQ(Play("tap 10 10\n", 4), (std::vector<std::string>{"PH", "H", "R", "-"}));
    EXPECT_EQ(Play("press 1 1\nframes 2\nrelease\n", 4),
              (std::vector<std::string>{"PH", "H", "H", "R"}));
    // Touch: began, moved, stationary while nothing changes, ended for one frame, then gone.
    EXPECT_EQ(Play("touch 5 5\ntouch-move 6 6\nframes 1\ntouch-end\n", 5),
              (std::vector<std::string>{"T0", "T1", "T2", "T3", "-"}));
    EXPECT_EQ(Play("key escape\n", 2), (std::vector<std::string>{"E", "-"}));
    // The shortcuts: a Control chord goes down together for one frame and up the next.
    EXPECT_EQ(Play("key ctrl+z\nkey backspace\nkey ctrl+y\n", 6),
              (std::vector<std::string>{"CZ", "-", "B", "-", "CY", "-"}));
}

TEST(InputScript, WaitCountsGameTime) {
    auto frames = Play("wait 0.5\ntap 1 1\n", 33);
    // Half a second is 30 frames, entries 0 to 29, so the tap starts at entry 30. Its three frames
    // bring the run to 33.
    EXPECT_EQ(frames[29], "-");
    EXPECT_EQ(frames[30], "PH");  // half a second at 60 frames per second
}

// Scripts written on any system: "\r\n" and a lone "\r" end lines as "\n" does.
TEST(InputScript, LineEndsOfEverySystemPlayAlike) {
    auto unix = Play("wait 0.5\ntap 1 1\n", 33);
    EXPECT_EQ(Play("wait 0.5\r\ntap 1 1\r\n", 33), unix);
    EXPECT_EQ(Play("wait 0.5\rtap 1 1\r", 33), unix);
}

TEST(InputScript, BadScriptsNameTheLine) {
    struct Case {
        std::string text;
        const char* expect;
    } cases[] = {
        {"jump 1 2\n", "test.input:1: unknown command \"jump\""},
        {"\npress 1\n", "test.input:2: \"press\" takes 2 arguments"},
        {"wait soon\n", "\"soon\" is not a number"},
        {"swipe \"Stool 1\" Up\n", "direction is East, South, West or North"},
        {"click \"unclosed\n", "unclosed quote"},
        {"key f1\n", "a key is escape, or left"},
        {"key shift+\n", "a key is escape, or left"},
        {"key ctrl+q\n", "a key is escape, or left"},
        {"wait 1e300\n", "not a number"},
        {std::string("wait 1\r\nwait 2\0 tap 1 1\n", 22), "test.input:2: a NUL byte"},
        {"wait 1\rjump\r\n", "test.input:2: unknown command \"jump\""},
    };
    for (const auto& c : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, "test.input", commands, error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

TEST(InputScript, AimingAtAMissingNodeStopsWithTheLine) {
    World world("/nonexistent");
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseInputScript("wait 0\ntap-node Nowhere\n", "s.input", commands, error));
    InputScriptPlayer player(commands, "s.input");
    player.BeforeFrame(world);
    world.Step(1 / 60.f);
    player.BeforeFrame(world);
    EXPECT_NE(player.Error().find("s.input:2: no node \"Nowhere\""), std::string::npos)
        << player.Error();
}
