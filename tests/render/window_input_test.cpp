// The window's input: SDL mouse and touch events become the platform's pointer state in screen
// pixels (bottom left, y up), and what the player does is written as an input script that parses.
#include <gtest/gtest.h>

#include <SDL.h>

#include "frontend/session/input_script.h"
#include "frontend/sdl/gl_window.h"
#include "frontend/sdl/input_recorder.h"
#include "frontend/sdl/sdl_input.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace ember;

namespace {

// Puts made-up SDL events in SDL's own queue and checks the InputState that polling makes of them.
// Push, Mouse and Finger only queue events; nothing reaches input_ until Frame runs, so what is
// queued between two calls counts as one frame. The recorder test needs no window: it changes an
// InputState by hand, frame by frame, and reads the commands back from the recorder's text.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // Balanced by the enable in TearDown, which GoogleTest runs even when SetUp skips.
        __lsan_disable();  // the GL driver's own allocations
#endif
        // Set before Open, because SDL picks its video driver when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        gl::WindowOptions o;
        o.width = 640;
        o.height = 360;
        o.hidden = true;
        o.vsync = false;
        std::string error;
        if (!window_.Open(o, &error)) GTEST_SKIP() << "no window: " << error;
        // Opening a window can queue events of its own; without the flush the first Frame would
        // take them in too.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        window_.Close();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    // SDL copies the event into its queue, so the pointer to this parameter need not outlive the
    // call.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // x and y are window pixels, y down from the top. SDL_Event is a union, so only the member
    // that fits the type is filled; `which` stays zero, so the event is not taken for a touch.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // x and y are fractions of the window, y down from the top: 0.25 of 640 is pixel 160.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // EndFrame goes first, so the presses and phases that Poll sets are still there for the test
    // to read.
    void Frame() {
        input_.EndFrame();
        sdl_.Poll(window_, input_);
    }

    gl::GlWindow window_;
    gl::SdlInput sdl_;
    InputState input_;
};

}  // namespace

TEST_F(WindowInputTest, MouseButtonAndPositionInScreenPixels) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Frame();
    EXPECT_TRUE(input_.mouseHeld);
    EXPECT_TRUE(input_.mousePressed);
    EXPECT_FLOAT_EQ(input_.mousePosition.x, 100);
    EXPECT_FLOAT_EQ(input_.mousePosition.y, 310);  // y up from the bottom edge
    Mouse(SDL_MOUSEMOTION, 120, 80);
    Frame();
    EXPECT_TRUE(input_.mouseHeld);
    EXPECT_FALSE(input_.mousePressed);
    EXPECT_FLOAT_EQ(input_.mousePosition.y, 280);
    Mouse(SDL_MOUSEBUTTONUP, 120, 80);
    Frame();
    EXPECT_FALSE(input_.mouseHeld);
    EXPECT_TRUE(input_.mouseReleased);
}

TEST_F(WindowInputTest, TouchesKeepTheirOrderAndPhases) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    Frame();
    ASSERT_EQ(input_.TouchCount(), 1);
    EXPECT_EQ(input_.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input_.touches[0].position.x, 160);
    EXPECT_FLOAT_EQ(input_.touches[0].position.y, 180);
    // This finger has the lower SDL id, 3 against 7, so numbering by id instead of arrival would
    // fail below.
    Finger(SDL_FINGERDOWN, 3, 0.75f, 0.25f);
    Frame();
    ASSERT_EQ(input_.TouchCount(), 2);
    EXPECT_EQ(input_.touches[0].fingerId, 0);  // the first finger down stays touch 0
    EXPECT_EQ(input_.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input_.touches[1].fingerId, 1);
    EXPECT_EQ(input_.touches[1].phase, TouchPhase::Began);
    Finger(SDL_FINGERMOTION, 7, 0.3f, 0.5f);
    Frame();
    EXPECT_EQ(input_.touches[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input_.touches[0].position.x, 192);
    Finger(SDL_FINGERUP, 7, 0.3f, 0.5f);
    Frame();
    ASSERT_EQ(input_.TouchCount(), 2);
    EXPECT_EQ(input_.touches[0].phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(input_.TouchCount(), 1);  // gone the frame after it ended
    // The remaining finger has moved up to index 0 but keeps fingerId 1: follow a finger by its
    // id, not its index.
    EXPECT_EQ(input_.touches[0].fingerId, 1);
    // Touch also arrives as mouse events in SDL; those are left out so a touch counts once.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    Push(e);
    Frame();
    EXPECT_FALSE(input_.mouseHeld);
}

TEST(InputRecorder, WritesAScriptThatParsesWithWaitsBetweenEvents) {
    gl::InputRecorder rec({1280, 720}, 1.0f / 60.0f);
    InputState in;
    double t = 0;
    auto frame = [&](auto change) {
        in.EndFrame();
        change(in);
        rec.Record(in, t, {640, 360});
        t += 1.0 / 60.0;
    };
    // Idle frames at t = 0 to 59/60, so the press comes at t = 1 and the script must open with a
    // wait of 1.
    for (int i = 0; i < 60; ++i) frame([](InputState&) {});
    frame([](InputState& s) {
        s.mouseHeld = s.mousePressed = true;
        // Comes out doubled in the script: 100 x 1280 / 640 = 200 and 200 x 720 / 360 = 400.
        s.mousePosition = {100, 200};
    });
    frame([](InputState& s) { s.mousePosition = {110, 150}; });
    frame([](InputState& s) {
        s.mouseHeld = false;
        s.mouseReleased = true;
    });
    frame([](InputState& s) { s.escapePressed = true; });
    frame([](InputState& s) {
        s.PressKey(Key::Ctrl);
        s.PressKey(Key::Z);
    });
    frame([](InputState& s) {
        s.ReleaseKey(Key::Ctrl);
        s.ReleaseKey(Key::Z);
        s.PressKey(Key::Backspace);
    });
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseInputScript(rec.Text(), "recorded", commands, error)) << error;
    std::vector<std::string> verbs;
    for (const ScriptCommand& c : commands) verbs.push_back(c.verb);
    // Events one frame apart get no wait between them. The three keys are escape, ctrl+z and
    // backspace, at indexes 4 to 6.
    EXPECT_EQ(verbs, (std::vector<std::string>{"wait", "press", "move", "release", "key", "key", "key"}));
    EXPECT_EQ(commands[5].args[0], "ctrl+z");
    EXPECT_EQ(commands[6].args[0], "backspace");
    // Positions are scaled from the 640 x 360 window to the 1280 x 720 replay.
    EXPECT_EQ(commands[1].args, (std::vector<std::string>{"200", "400"}));
    EXPECT_NEAR(std::stod(commands[0].args[0]), 1.0, 1e-3);
}
