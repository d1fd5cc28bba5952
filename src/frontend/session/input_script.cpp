/*
 * Turns the text of an input script into commands and plays them as pointer, touch and key state,
 * frame by frame. ParseInputScript checks argument counts, numbers and ranges, and the player
 * relies on that when it reads arguments. While no step is queued, BeforeFrame works off a pending
 * wait or has Expand turn the next command into steps or a new wait; then it plays one step into
 * the world's InputState. The player keeps the pointer state between frames, because press and
 * release edges come from comparing a step with what went before.
 */
#include "frontend/session/input_script.h"

#include <sstream>

#include "frontend/session/session.h"

#include "platform/camera.h"
#include "platform/node.h"
#include "platform/registry.h"
#include "platform/value.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ember {

namespace {

struct VerbArity {
    const char* verb;
    int minArgs;
    int maxArgs;
};

// Argument counts for each verb, both ends included. Expand indexes its arguments on the strength
// of these limits. A verb listed here without a branch in Expand would parse but queue nothing.
const VerbArity kVerbArity[] = {
    {"wait", 1, 1},       {"frames", 1, 1},     {"press", 2, 2},      {"move", 2, 2},
    {"release", 0, 0},    {"tap", 2, 2},        {"drag", 4, 5},       {"touch", 2, 2},
    {"touch-move", 2, 2}, {"touch-end", 0, 0},  {"swipe", 2, 3},      {"touch-swipe", 2, 3},
    {"tap-node", 1, 1},   {"touch-tap-node", 1, 1}, {"press-node", 1, 1}, {"click", 1, 1},
    {"key", 1, 1},        {"hold", 1, 1},       {"wait-input-ready", 0, 0}, {"pan", 2, 2},
};

// A wait for the board that never comes ends the script with an error instead of a hang.
constexpr double kInputReadyTimeout = 120;

// Looks the field up by name in the registry; an unknown kind, an unknown field and a value that
// is not a boolean all count as false.
bool BoolField(const Behaviour& b, const char* field) {
    const KindInfo* kind = KindRegistry::Get().Find(b.KindName());
    const FieldInfo* f = kind ? kind->FindField(field) : nullptr;
    if (!f) return false;
    Value v = f->write(b);
    return v.IsBool() && v.AsBool();
}

// The board takes input once the touch control is switched on (the intro tour has ended), no run
// is under way and the game is not paused under the leave prompt. Read through the kind registry,
// as a scene file would, so that the frontend needs no game headers.
bool BoardTakesInput(const World& world) {
    if (world.GetTime().Paused()) return false;
    bool control = false;
    for (const Behaviour* b : world.AllBehaviours()) {
        if (b->IsDestroyed() || !b->IsActiveAndEnabled()) continue;
        if (b->KindName() == "GameManagerScript" && BoolField(*b, "mySimulationIsStarted"))
            return false;
        // Only noted, not returned at once: a GameManagerScript with a started simulation may come
        // later in the list and must still win.
        if (b->KindName() == "TouchInputHandler") control = true;
    }
    return control;
}

// Splits a line into words; "double quotes" keep spaces (node names have them).
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // A # starts a comment only where a word would begin; in Tile#2 it stays part of the word.
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        // A quote opens a quoted word only at the word's start. An empty pair gives an empty word,
        // and "a"b gives two words, a and b.
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) return false;
            w = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
        }
        words.push_back(w);
    }
    return true;
}

// The whole text must be a number: strtod stops at the first character it cannot use, so 12px
// leaves end on the p and is refused. The last two tests keep out nan, inf and sizes of 1e7 or
// more.
bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    return end && *end == 0 && std::isfinite(d) && std::fabs(d) < 1e7;
}

// Text that is not a number gives 0 here, so arguments must have passed IsNumber first.
float Num(const std::string& s) { return static_cast<float>(std::strtod(s.c_str(), nullptr)); }

struct KeyName {
    const char* name;
    Key key;
};
const KeyName kKeyNames[] = {{"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up},
                             {"down", Key::Down},   {"enter", Key::Enter}, {"space", Key::Space},
                             {"shift", Key::Shift}, {"r", Key::R},         {"tab", Key::Tab},
                             {"backspace", Key::Backspace}, {"z", Key::Z}, {"y", Key::Y},
                             {"ctrl", Key::Ctrl}};

bool KeyByName(const std::string& name, Key& out) {
    for (const KeyName& k : kKeyNames)
        if (name == k.name) {
            out = k.key;
            return true;
        }
    return false;
}

// "left", "shift+left", "enter+up": the keys held together, the last one pressed with them.
bool ParseKeyChord(const std::string& text, std::vector<Key>& out) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t plus = text.find('+', start);
        std::string part = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        Key k;
        // With shift+left the parts are "shift" and "left". A trailing plus, as in left+, leaves
        // an empty last part, which is no key name and is refused, as is a fourth key.
        if (!KeyByName(part, k) || out.size() >= 3) return false;
        out.push_back(k);
        if (plus == std::string::npos) return true;
        start = plus + 1;
    }
    return false;
}

}  // namespace

// East and North are the positive x and z axes. An unknown name leaves `out` unchanged.
bool DirectionVector(const std::string& name, Vec3& out) {
    if (name == "East") out = {1, 0, 0};
    else if (name == "West") out = {-1, 0, 0};
    else if (name == "North") out = {0, 0, 1};
    else if (name == "South") out = {0, 0, -1};
    else return false;
    return true;
}

// Commands are appended to `out`, so on failure it still holds those from the lines before the bad
// one. The error begins with the file name and line number.
bool ParseInputScript(const std::string& text, const std::string& file,
                      std::vector<ScriptCommand>& out, std::string& error) {
    // Lines end in "\n", "\r\n" or "\r", as an editor on any system writes them. A NUL byte
    // is refused: a reader that stopped there would play half a script.
    std::string lines;
    lines.reserve(text.size());
    int lineOfByte = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\0') {
            error = file + ":" + std::to_string(lineOfByte) + ": a NUL byte; not a text file";
            return false;
        }
        if (c == '\r') {
            // The "\r" of a pair is dropped and its "\n" does the counting, while a lone "\r"
            // becomes "\n". So "a\r\nb\rc" gives three lines, and both line counters agree.
            if (i + 1 < text.size() && text[i + 1] == '\n') continue;
            c = '\n';
        }
        if (c == '\n') ++lineOfByte;
        lines += c;
    }
    std::istringstream in(lines);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.size() > 4096) {
            error = file + ":" + std::to_string(number) + ": line too long";
            return false;
        }
        std::vector<std::string> words;
        if (!SplitWords(line, words)) {
            error = file + ":" + std::to_string(number) + ": unclosed quote";
            return false;
        }
        // Blank and comment lines give no command but have already been counted, so a command's
        // line number is its place in the file.
        if (words.empty()) continue;
        ScriptCommand c{words[0], {words.begin() + 1, words.end()}, number};
        const VerbArity* spec = nullptr;
        for (const auto& v : kVerbArity)
            if (c.verb == v.verb) spec = &v;
        auto fail = [&](const std::string& what) {
            error = file + ":" + std::to_string(number) + ": " + what;
            return false;
        };
        if (!spec) return fail("unknown command \"" + c.verb + "\"");
        int n = static_cast<int>(c.args.size());
        if (n < spec->minArgs || n > spec->maxArgs)
            return fail("\"" + c.verb + "\" takes " + std::to_string(spec->minArgs) +
                        (spec->maxArgs != spec->minArgs ? "-" + std::to_string(spec->maxArgs) : "") +
                        " arguments");
        // Verbs whose arguments are all numbers. The swipes are left out because they begin with a
        // node name; their distance is checked separately below.
        static const char* numeric[] = {"wait", "frames", "press", "move", "tap", "drag",
                                        "touch", "touch-move", "hold", "pan"};
        for (const char* v : numeric)
            if (c.verb == v)
                for (const auto& a : c.args)
                    if (!IsNumber(a)) return fail("\"" + a + "\" is not a number");
        if ((c.verb == "wait" || c.verb == "hold") && (Num(c.args[0]) < 0 || Num(c.args[0]) > 3600))
            return fail("a wait is 0..3600 seconds");
        if (c.verb == "frames" && (Num(c.args[0]) < 0 || Num(c.args[0]) > 1e6))
            return fail("frames is 0..1000000");
        // Each frame of a drag is queued at once: keep a hostile count from eating memory.
        if (c.verb == "drag" && n == 5 && (Num(c.args[4]) < 0 || Num(c.args[4]) > 100000))
            return fail("a drag lasts 0..100000 frames");
        if (c.verb == "swipe" || c.verb == "touch-swipe") {
            Vec3 d;
            if (!DirectionVector(c.args[1], d)) return fail("direction is East, South, West or North");
            if (n == 3 && !IsNumber(c.args[2])) return fail("distance is a number");
        }
        std::vector<Key> chord;
        // Parsed here only to refuse a bad chord before anything plays; Expand parses it again.
        // Escape has no entry in kKeyNames, so it passes only on its own and shift+escape is
        // refused.
        if (c.verb == "key" && c.args[0] != "escape" && !ParseKeyChord(c.args[0], chord))
            return fail("a key is escape, or left, right, up, down, enter, space, shift, r, tab, "
                        "backspace, z, y, with shift+, enter+ or ctrl+ before it");
        out.push_back(std::move(c));
    }
    return true;
}

bool LoadInputScript(const std::string& file, std::vector<ScriptCommand>& out, std::string& error) {
    if (file.empty()) return true;
    std::string text;
    return ReadTextFile(file, text, error) && ParseInputScript(text, file, out, error);
}

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptCommand> commands, std::string file)
    : commands_(std::move(commands)), file_(std::move(file)) {}

// Keeps the first error, then skips the remaining commands and drops the queued steps, so that
// nothing of the script plays after a failure.
void InputScriptPlayer::Fail(const ScriptCommand& c, const std::string& what) {
    if (error_.empty()) error_ = file_ + ":" + std::to_string(c.line) + ": " + what;
    next_ = commands_.size();
    steps_.clear();
}

bool AimAt(World& world, const std::string& target, Vec3 offset, Vec2& out) {
    Node* n = nullptr;
    size_t slash = target.find('/');
    // For "Board/Tile 3" this looks for roots named Board and follows "Tile 3" from each. Several
    // roots may share the name, so the search goes on until one has the path; after that the whole
    // text is tried as a node name.
    for (auto& r : world.Roots()) {
        if (r->name != target.substr(0, slash)) continue;
        n = slash == std::string::npos ? r.get() : r->FindPath(target.substr(slash + 1));
        if (n) break;
    }
    if (!n) n = world.FindNode(target);
    if (!n) return false;
    if (auto* rect = n->GetBehaviour<UIRect>()) {
        ScreenRect r = rect->ScreenRectangle();
        out = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        return true;
    }
    Camera* cam = world.MainCamera();
    if (!cam) return false;
    Vec3 s = cam->WorldToScreenPoint(n->Position() + offset);
    out = {s.x, s.y};
    return true;
}

// BeforeFrame calls this once the queue is drained, so mouseDown_, lastPosition_ and touchPrev_
// are what the last played step left. Waits are reported through waitLeft_, waitFrames_ and
// waitInputReady_, which the calling loop tests again.
bool InputScriptPlayer::Expand(World& world, const ScriptCommand& c) {
    const auto& a = c.args;
    auto mouse = [&](bool down, Vec2 p) { steps_.push_back({true, down, p, false, {}, {}}); };
    auto touch = [&](bool down, Vec2 p) { steps_.push_back({false, down, p, false, {}, {}}); };
    auto glide = [&](bool isMouse, Vec2 from, Vec2 to, int frames) {
        // Starts at 1 because the caller has already queued `from`, and includes `to`. From x 0 to
        // 80 in 4 frames gives 20, 40, 60 and 80.
        for (int i = 1; i <= frames; ++i) {
            Vec2 p = from + (to - from) * (static_cast<float>(i) / frames);
            isMouse ? mouse(true, p) : touch(true, p);
        }
    };
    const std::string& v = c.verb;
    if (v == "wait" || v == "hold") {
        // An absolute game time, not a remainder: "wait 0.5" at time 12 stores 12.5.
        waitLeft_ = world.GetTime().time + Num(a[0]);
        return false;
    }
    if (v == "wait-input-ready") {
        waitInputReady_ = true;
        waitLeft_ = world.GetTime().time + kInputReadyTimeout;
        // Kept so that a timeout, frames later, can name the script line that was waiting.
        waitCommand_ = c;
        return false;
    }
    if (v == "frames") {
        waitFrames_ = static_cast<int>(Num(a[0]));
        return false;
    }
    // Press and move queue the same step. Whether it counts as a new press is settled in
    // BeforeFrame, so a move with the button up presses it.
    if (v == "press") mouse(true, {Num(a[0]), Num(a[1])});
    else if (v == "move") mouse(true, {Num(a[0]), Num(a[1])});
    else if (v == "release") mouse(false, lastPosition_);
    else if (v == "touch") touch(true, {Num(a[0]), Num(a[1])});
    else if (v == "touch-move") touch(true, {Num(a[0]), Num(a[1])});
    else if (v == "touch-end") touch(false, touchPrev_);
    else if (v == "tap") {
        Vec2 p{Num(a[0]), Num(a[1])};
        // Three frames: pressed, held, released.
        mouse(true, p);
        mouse(true, p);
        mouse(false, p);
    } else if (v == "pan") {
        // Where the touch control's pan would have taken the camera: over the board, by x and z.
        Camera* cam = world.MainCamera();
        if (!cam) {
            Fail(c, "no camera to pan");
            return false;
        }
        // Moves the camera at once and queues no step, so the next command can still run in the
        // same frame.
        cam->GetNode().Translate({Num(a[0]), 0, Num(a[1])});
    } else if (v == "drag") {
        Vec2 from{Num(a[0]), Num(a[1])}, to{Num(a[2]), Num(a[3])};
        // A count below 1 still gives one glide frame. With the default of 8 the drag takes 10
        // frames: the press, 8 moves and the release.
        int frames = a.size() > 4 ? std::max(1, static_cast<int>(Num(a[4]))) : 8;
        mouse(true, from);
        glide(true, from, to, frames);
        mouse(false, to);
    } else if (v == "swipe" || v == "touch-swipe") {
        Vec3 dir;
        DirectionVector(a[1], dir);
        float distance = a.size() > 2 ? Num(a[2]) : 1.5f;
        Vec2 from, to;
        // Both ends are fixed before the first step plays, so the path does not follow a node or
        // camera that moves during the swipe. The end is aimed in world space: a distance of 2 to
        // the East is the node's position plus (2, 0, 0).
        if (!AimAt(world, a[0], {}, from) || !AimAt(world, a[0], dir * distance, to)) {
            Fail(c, "no node \"" + a[0] + "\" (or no camera) to aim at");
            return false;
        }
        bool isMouse = v == "swipe";
        isMouse ? mouse(true, from) : touch(true, from);
        glide(isMouse, from, to, 6);
        isMouse ? mouse(false, to) : touch(false, to);
    } else if (v == "tap-node" || v == "touch-tap-node" || v == "press-node" || v == "click") {
        Vec2 p;
        if (!AimAt(world, a[0], {}, p)) {
            Fail(c, "no node \"" + a[0] + "\" (or no camera) to aim at");
            return false;
        }
        bool isMouse = v != "touch-tap-node";
        isMouse ? mouse(true, p) : touch(true, p);
        // A press-node leaves the button down, for later move and release commands to carry on
        // from.
        if (v != "press-node") {
            isMouse ? mouse(true, p) : touch(true, p);
            isMouse ? mouse(false, p) : touch(false, p);
        }
    } else if (v == "key" && a[0] == "escape") {
        // The pointer fields are only carried along: BeforeFrame skips the mouse part of an escape
        // step.
        steps_.push_back({true, mouseDown_, lastPosition_, true, {}, {}});
    } else if (v == "key") {
        // Down together for one frame, up the next.
        std::vector<Key> chord;
        ParseKeyChord(a[0], chord);
        // Both steps repeat the current mouse state; otherwise a key in the middle of a drag would
        // let go of the button.
        Step down{true, mouseDown_, lastPosition_, false, chord, {}};
        Step up{true, mouseDown_, lastPosition_, false, {}, chord};
        steps_.push_back(down);
        steps_.push_back(up);
    }
    return true;
}

void InputScriptPlayer::BeforeFrame(World& world) {
    InputState& in = world.Input();
    // These flags mark a single frame, so they are cleared before a step may set them again.
    in.mousePressed = in.mouseReleased = in.escapePressed = false;
    // A touch that ended last frame is gone now.
    if (touchEndedLastFrame_) {
        in.touches.clear();
        touchEndedLastFrame_ = false;
    }
    // Commands that take no time run one after another here, until one queues steps, a wait holds
    // or the script ends.
    while (stepIndex_ >= steps_.size()) {
        steps_.clear();
        stepIndex_ = 0;
        // "frames 2" idles through two calls, counting 2 to 1 to 0, and the third call goes on to
        // the next command.
        if (waitFrames_ > 0) {
            --waitFrames_;
            break;
        }
        if (waitInputReady_) {
            if (BoardTakesInput(world)) {
                waitInputReady_ = false;
                // Clears the deadline, which the test below would otherwise sit out as an ordinary
                // wait.
                waitLeft_ = 0;
            } else if (world.GetTime().time + 1e-6 >= waitLeft_) {
                Fail(waitCommand_, "the board did not take input within " +
                                       std::to_string(static_cast<int>(kInputReadyTimeout)) +
                                       " s of game time");
                waitInputReady_ = false;
                return;
            } else {
                break;
            }
        }
        // The small slack absorbs rounding in the summed frame times; without it a wait could last
        // one frame too long.
        if (waitLeft_ > 0 && world.GetTime().time + 1e-6 < waitLeft_) break;
        waitLeft_ = 0;
        if (next_ >= commands_.size()) break;
        // next_ advances before Expand runs, so the end position that Fail sets is not disturbed.
        Expand(world, commands_[next_++]);
    }
    if (stepIndex_ < steps_.size()) {
        const Step& s = steps_[stepIndex_++];
        if (s.escape) {
            in.escapePressed = true;
            in.anyKeyPressed = true;
        }
        for (Key k : s.keysDown) in.PressKey(k);
        for (Key k : s.keysUp) in.ReleaseKey(k);
        if (s.mouse && !s.escape) {
            // Edges compare the step with the previous state, so mouseDown_ may be updated only
            // after them. A tap gives pressed, then held alone, then released.
            in.mousePressed = s.down && !mouseDown_;
            in.mouseReleased = !s.down && mouseDown_;
            in.mouseHeld = s.down;
            in.mousePosition = s.position;
            mouseDown_ = s.down;
            lastPosition_ = s.position;
        } else if (!s.mouse) {
            if (s.down) {
                // A touch-tap-node goes Began, Stationary, Ended; a touch-swipe across the screen
                // has Moved in between.
                TouchPhase phase = !touchDown_                    ? TouchPhase::Began
                                   : !(s.position == touchPrev_) ? TouchPhase::Moved
                                                                  : TouchPhase::Stationary;
                in.touches = {Touch{0, s.position, phase}};
            } else if (touchDown_) {
                // The ended touch stays visible for this one frame and the next call removes it. A
                // touch-end with no touch down reports nothing.
                in.touches = {Touch{0, s.position, TouchPhase::Ended}};
                touchEndedLastFrame_ = true;
            }
            touchDown_ = s.down;
            touchPrev_ = s.position;
        }
        return;
    }
    // A frame without a new event: the pointer holds still.
    if (touchDown_ && !in.touches.empty()) in.touches[0].phase = TouchPhase::Stationary;
}

}  // namespace ember
