/*
 * Turns a seeded random generator into lists of input-script commands. One roll picks the kind of
 * gesture, and small helpers then draw its coordinates, times and counts as text, since command
 * arguments are strings. All draws come from the one generator, so each advances it and shapes
 * what follows. Targets in a world are looked up when the gesture is made and stored as path
 * names, not pointers.
 */
#include "monkey.h"

#include <cmath>
#include <cstdio>

#include "platform/node.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ember {

namespace {
std::string Quote(const std::string& s) { return "\"" + s + "\""; }
const char* kDirections[] = {"East", "South", "West", "North"};
}  // namespace

// Both ends are included and low must not exceed high, so callers that index a list check first
// that it isn't empty.
int Monkey::Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

std::string Monkey::X() { return std::to_string(Int(0, static_cast<int>(width_) - 1)); }
std::string Monkey::Y() { return std::to_string(Int(0, static_cast<int>(height_) - 1)); }

std::string Monkey::Seconds(float low, float high) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", std::uniform_real_distribution<float>(low, high)(rng_));
    return buf;
}

std::vector<ScriptCommand> Monkey::NextGesture(World* world) {
    std::vector<ScriptCommand> out;
    auto add = [&](std::string verb, std::vector<std::string> args = {}) {
        out.push_back({std::move(verb), std::move(args), 0});
    };
    // The limits below are cumulative over 0 to 99. A world without colliders lets a roll of 12
    // fall through to the buttons, and without buttons on to a tap; with no world, all rolls under
    // 55 are taps.
    int roll = Int(0, 99);
    if (world && roll < 30) {
        // Slide something that can be hit: a collider's node, towards a side.
        auto colliders = world->FindBehaviours<BoxCollider>();
        if (!colliders.empty()) {
            Node& n = colliders[Int(0, static_cast<int>(colliders.size()) - 1)]->GetNode();
            add(Int(0, 1) ? "swipe" : "touch-swipe",
                {n.PathName(), kDirections[Int(0, 3)], Seconds(0.3f, 3.0f)});
            add("frames", {std::to_string(Int(0, 20))});
            return out;
        }
    }
    if (world && roll < 45) {
        auto buttons = world->FindBehaviours<UIButton>();
        if (!buttons.empty()) {
            add("click", {buttons[Int(0, static_cast<int>(buttons.size()) - 1)]->GetNode().PathName()});
            add("frames", {std::to_string(Int(0, 30))});
            return out;
        }
    }
    if (roll < 55) {
        add("tap", {X(), Y()});
    } else if (roll < 70) {
        add("drag", {X(), Y(), X(), Y(), std::to_string(Int(1, 40))});
    } else if (roll < 82) {
        // A long arranging phase: press, hold still, wander about, hold again, let go.
        add("press", {X(), Y()});
        add("hold", {Seconds(0.1f, 4.0f)});
        // The count is drawn once, in the initialiser, so there are one to six moves.
        for (int i = Int(1, 6); i > 0; --i) add("move", {X(), Y()});
        add("hold", {Seconds(0.0f, 2.0f)});
        add("release");
    } else if (roll < 92) {
        add("touch", {X(), Y()});
        for (int i = Int(0, 8); i > 0; --i) add("touch-move", {X(), Y()});
        add("frames", {std::to_string(Int(0, 10))});
        add("touch-end");
    } else if (roll < 96) {
        add("key", {"escape"});
    } else {
        add("wait", {Seconds(0.0f, 1.5f)});
    }
    return out;
}

std::vector<ScriptCommand> Monkey::LongHold(World& world, int frames) {
    std::vector<ScriptCommand> out;
    auto colliders = world.FindBehaviours<BoxCollider>();
    if (!colliders.empty())
        out.push_back({"press-node", {colliders[Int(0, static_cast<int>(colliders.size()) - 1)]->GetNode().PathName()}, 0});
    else
        out.push_back({"press", {std::to_string(width_ / 2), std::to_string(height_ / 2)}, 0});
    // One move a frame, sweeping in wide loops.
    for (int f = 1; f < frames - 1; ++f) {
        float t = static_cast<float>(f) / 90.0f;
        // The sweep stays between 10% and 90% of the width, 128 to 1152 for 1280. The 0.7 below
        // gives y a slower swing, so the path doesn't retrace one line.
        float x = width_ * (0.5f + 0.4f * std::sin(t));
        float y = height_ * (0.5f + 0.4f * std::sin(t * 0.7f));
        out.push_back({"move", {std::to_string(x), std::to_string(y)}, 0});
    }
    out.push_back({"release", {}, 0});
    return out;
}

std::string Monkey::Script(int gestures) {
    std::string text = "# monkey\n";
    for (int g = 0; g < gestures; ++g)
        for (const auto& c : NextGesture(nullptr)) {
            text += c.verb;
            // Arguments are separated by spaces, so one that contains a space is quoted to stay
            // whole.
            for (const auto& a : c.args) text += " " + (a.find(' ') != std::string::npos ? Quote(a) : a);
            text += "\n";
        }
    return text;
}

}  // namespace ember
