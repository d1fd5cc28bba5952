// The game in a window: SDL events in, world step, OpenGL frame out, paced to the target frame
// rate (vsync where the driver gives it, a sleep otherwise). Also --frames/--seconds,
// --screenshot, --input (a script replayed in the window) and --record.
#include "frontend/sdl/windowed_runner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <SDL.h>

#include "frontend/session/input_script.h"
#include "frontend/session/run_end.h"
#include "frontend/session/session.h"
#include "frontend/session/run_options.h"
#include "frontend/sdl/audio_device.h"
#include "frontend/gl/frame_renderer.h"
#include "frontend/gl/frame_step.h"
#include "frontend/sdl/gl_window.h"
#include "frontend/sdl/input_recorder.h"
#include "frontend/gl/screenshot.h"
#include "frontend/sdl/sdl_input.h"
#include "frontend/sdl/window_view.h"
#include "platform/clipboard.h"
#include "platform/world.h"

namespace ember {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

// Sets up session, window, renderer and sound in that order, then loops: input, step and draw,
// screenshot if due, swap, sleep. Returns 0 on a normal end, kExitBadInput when the run cannot
// start or the script fails, and 1 when the window, renderer, screenshot, recording or session end
// fails.
int RunWindowed(const RunOptions& options) {
    // Only the variable's presence counts, so even an empty value turns the timing marks on.
    const bool markFirstFrame = std::getenv("EMBERPATH_MARK_FIRST_FRAME") != nullptr;
    Clock::time_point started = Clock::now();
    auto mark = [&](const char* what) {
        if (!markFirstFrame) return;
        std::fprintf(stderr, "%s after %.0f ms\n", what,
                     std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    };
    auto run = StartScriptedRun(options, /*endless=*/true);
    if (!run) return kExitBadInput;
    auto& world = run->world;
    InputScriptPlayer& player = run->player;
    const RunEnd& end = run->end;
    std::string error;
    mark("scene loaded");
    gl::GlWindow window;
    gl::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    if (!window.Open(wo, &error)) {
        std::fprintf(stderr, "error: cannot open the window: %s\n", error.c_str());
        // The world already exists here, so the session is closed even though no frame was shown.
        EndSession(*world, options, error);
        return 1;
    }
    // Room codes go through the desktop's clipboard.
    ClipboardHandlers clipboard;
    clipboard.copy = [](const std::string& text, const std::string&) { SDL_SetClipboardText(text.c_str()); };
    clipboard.paste = [](std::string& why) {
        bool hasText = SDL_HasClipboardText() == SDL_TRUE;
        char* text = hasText ? SDL_GetClipboardText() : nullptr;
        std::string s = DesktopPaste(hasText, text, 4096, why);
        // SDL allocates the clipboard text and the caller must free it, which has to wait until
        // DesktopPaste has read it. Freeing null, when there was no text, does nothing.
        SDL_free(text);
        return s;
    };
    SetClipboardHandlers(std::move(clipboard));
    World* w = world.get();
    // Order of declaration matters: locals are destroyed in reverse, so the renderer goes while
    // the window's context still exists, and both go before the run that owns the world the log
    // callback points to.
    gl::FrameRenderer renderer(options.contentDir, [w](const std::string& m) { w->Log().Info(m); });
    if (!renderer.Init(&error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    mark("window and renderer ready");
    // The result is not checked, because the game goes on silently without a device.
    StartAudioDevice(world->Audio());
    mark("sound started");

    gl::SdlInput sdlInput;
    bool hasScript = !options.inputFile.empty();
    std::unique_ptr<gl::InputRecorder> recorder;
    if (!options.record.empty()) {
        // The recorder gets the size from the options, not the window's current one, so that its
        // positions fit a replay at that size.
        recorder = std::make_unique<gl::InputRecorder>(
            Vec2{static_cast<float>(options.width), static_cast<float>(options.height)}, options.dt);
    }
    int status = 0;
    Clock::time_point last = Clock::now();
    for (int64_t frame = 0;; ++frame) {
        if (end.Reached(frame, *world, player.Finished())) break;
        if (world->QuitRequested() || sdlInput.QuitRequested()) break;

        // Polling works on a copy. With a script the copy is dropped and the player drives the
        // world's input instead, but the poll must still run so that closing the window is
        // noticed.
        InputState fromWindow = world->Input();
        sdlInput.Poll(window, fromWindow);
        if (hasScript) {
            player.BeforeFrame(*world);
            if (!player.Error().empty()) {
                std::fprintf(stderr, "error: %s\n", player.Error().c_str());
                status = kExitBadInput;
                // Leaves the loop rather than the function, so that the recording is written, the
                // sound stopped and the session closed below.
                break;
            }
        } else {
            world->Input() = fromWindow;
        }
        int dw, dh;
        // Asked anew each frame, since the window can be resized or switched to full screen.
        window.DrawableSize(dw, dh);
        world->SetView(gl::WindowView(window, options));
        // Recorded once the frame's input is settled and before the step uses it. The size passed
        // is in drawable pixels, not window points.
        if (recorder) recorder->Record(world->Input(), world->GetTime().time, {static_cast<float>(dw), static_cast<float>(dh)});

        Clock::time_point now = Clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        last = now;
        // A script replays with the fixed frame time of the headless runner, so it ends alike.
        float dt = hasScript ? options.dt : std::min(real, 0.1f);
        gl::FrameStepInput step;
        // The first unscripted frame has no earlier frame to measure from, so it takes 1/60 s.
        // Later ones use the real time, capped: after a stall of 2 s the game moves on by only 0.1
        // s.
        step.dt = frame == 0 && !hasScript ? 1.0f / 60.0f : dt;
        // Real time without the cap, in milliseconds, so long stalls stay visible in it; 0 on the
        // first frame.
        step.intervalMs = frame > 0 ? real * 1000.0 : 0.0;
        step.renderScale = options.renderScale;
        step.width = dw;
        step.height = dh;
        gl::StepAndDraw(*world, renderer, step);
        // Asks what the loop's head will ask next, to know this is the final picture while it can
        // still be read: after the swap the back buffer's content is undefined. A run ended by a
        // quit request takes no screenshot.
        bool lastFrame = end.Reached(frame + 1, *world, player.Finished());
        if (lastFrame && !options.screenshot.empty() &&
            !gl::WriteScreenshot(options.screenshot, dw, dh)) {
            std::fprintf(stderr, "error: %s: cannot be written\n", options.screenshot.c_str());
            status = 1;
        }
        window.Swap();
        if (frame == 0) mark("first frame shown");
        // Pace to the target frame rate; with vsync the swap has usually waited long enough
        // already (and a driver that claims vsync without waiting is paced all the same).
        int fps = world->GetTime().targetFrameRate;
        // A target of zero or less means no pacing. The deadline counts from the frame's start: at
        // 50 fps a frame that took 12 ms sleeps for 8, and one past its 20 ms does not sleep.
        if (fps > 0) {
            auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
    }
    // Reached after a script error too, so the input recorded up to then is kept.
    if (recorder && !recorder->Write(options.record, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        status = 1;
    }
    if (options.frameStats) gl::PrintFrameStats(renderer);
    // The sound callback pulls from the world's mixer, so the device must be closed while the
    // world still exists.
    StopAudioDevice();
    if (!EndSession(*world, options, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        status = 1;
    }
    return status;
}

}  // namespace ember
