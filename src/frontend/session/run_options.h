// What the command line asks of a run, shared by the headless runner and the window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/view.h"

namespace ember {

struct RunOptions {
    bool headless = false;
    std::string contentDir;
    std::string scene = "MainMenu";
    std::string prefsPath;      // empty: the default place
    uint64_t seed = 1;
    float dt = 1.0f / 60.0f;    // headless frame time, seconds
    int frames = -1;            // stop after this many frames (-1: not set)
    float seconds = -1;         // stop after this much game time (-1: not set)
    std::string inputFile;      // an input script to play
    std::string dumpState;      // write the state dump here at the end
    std::string screenshot;     // write a PNG of the last frame (window frontends)
    std::string record;         // write what the player does as an input script (window)
    int width = 1280;           // the window, or the headless view, in pixels
    int height = 720;
    float pixelRatio = 0;       // pixels per CSS px; 0: the window's DPI, or unknown headless
    ViewInsets safeArea;        // pixels
    bool fullscreen = false;
    std::string room;           // a room code (or a link holding one) to open at the start
    std::string renderScale;    // "auto", 0.5..1 or 50%..100%; empty: the player's setting
    bool frameStats = false;    // print the frame statistics at the end (window)
};

// Exit statuses: 0 fine, 1 a failure while running, 2 bad input (files, scripts, options).
constexpr int kExitBadInput = 2;

}  // namespace ember
