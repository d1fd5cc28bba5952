// Animator controller files to plain data. Every error names the file, the state and the field.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "platform/animator_asset.h"
#include "platform/content.h"
#include "platform/json_nesting.h"
#include "platform/world.h"

namespace ember {

using Json = nlohmann::ordered_json;

namespace {

// Upper bound, in the same unit, for key times, event times, clip lengths and exit times alike, so
// a key at the limit still fits a clip of the longest length.
constexpr float kMaxTime = 1e5f;
// What one controller may hold: far above any character's, far below what exhausts memory or
// makes a frame's state search slow.
constexpr size_t kMaxStates = 256;
constexpr size_t kMaxTransitions = 1024;
constexpr size_t kMaxParameters = 64;
constexpr size_t kMaxTracksPerClip = 256;
constexpr size_t kMaxKeysPerTrack = 10000;
constexpr size_t kMaxEventsPerClip = 256;

// Thrown inside the parser only; turned into the error text at its edge.
struct AssetError {
    // Empty when the error concerns the whole file; ParseAnimatorText then leaves out this part
    // and its colon.
    std::string where;
    std::string what;
};

// Being noreturn lets ReadProperty end on a call to Fail without a return value after it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw AssetError{where, what};
}

// A list of exactly the permitted size passes. Callers run this before walking the list, so an
// oversized one is refused before any of its entries is converted.
void AtMost(const Json& list, size_t most, const std::string& where, const std::string& field) {
    if (list.size() > most)
        Fail(where, "field \"" + field + "\": more than " + std::to_string(most) + " entries");
}

// Refuses misspelt fields rather than ignoring them. Callers check that j is a record first: key()
// on an array's iterator throws a JSON exception, which ParseAnimatorText does not catch at the
// stage where it calls ReadController.
void OnlyFields(const Json& j, const std::set<std::string>& allowed, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!allowed.count(it.key())) Fail(where, "unknown field \"" + it.key() + "\"");
}

// Both bounds are inclusive. The range is tested on the double, before narrowing, so the cast
// cannot overflow a float; the finite test is needed as well because a NaN would pass both
// comparisons.
float ReadNumber(const Json& j, const std::string& where, const std::string& field, float lo,
                 float hi) {
    if (!j.is_number()) Fail(where, "field \"" + field + "\": expected a number");
    double d = j.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
        Fail(where, "field \"" + field + "\": " + std::to_string(d) + " is out of range");
    return static_cast<float>(d);
}

std::string ReadName(const Json& j, const std::string& where, const std::string& field) {
    if (!j.is_string() || j.get<std::string>().empty())
        Fail(where, "field \"" + field + "\": expected a name");
    return j.get<std::string>();
}

TrackProperty ReadProperty(const Json& j, const std::string& where) {
    static const std::map<std::string, TrackProperty> names = {
        {"position", TrackProperty::Position},
        {"rotation", TrackProperty::Rotation},
        {"scale", TrackProperty::Scale},
        {"active", TrackProperty::Active}};
    // Anything that is not a string, and any string not in the table, falls through to the one
    // error below. Matching is exact, so "Position" is refused.
    if (j.is_string())
        if (auto it = names.find(j.get<std::string>()); it != names.end()) return it->second;
    Fail(where, "field \"property\": expected \"position\", \"rotation\", \"scale\" or \"active\"");
}

// Turns one track record into a track with at least one key and strictly rising times. ReadClip
// relies on both when it takes the last key's time as the track's end.
AnimationTrack ReadTrack(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected a track record");
    OnlyFields(j, {"path", "property", "keys"}, where);
    AnimationTrack t;
    // An absent path is accepted and leaves t.path as constructed; only a path of the wrong type
    // is an error.
    if (j.contains("path")) {
        if (!j["path"].is_string()) Fail(where, "field \"path\": expected a node path");
        t.path = j["path"].get<std::string>();
    }
    if (!j.contains("property")) Fail(where, "field \"property\" is missing");
    t.property = ReadProperty(j["property"], where);
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        Fail(where, "field \"keys\": expected a list of keys");
    AtMost(j["keys"], kMaxKeysPerTrack, where, "keys");
    // The property decides the shape of every key in the track, which is why it is read before the
    // keys: [0.5, true] for "active", [0.5, 1, 2, 3] for the others.
    bool flag = t.property == TrackProperty::Active;
    for (size_t i = 0; i < j["keys"].size(); ++i) {
        const Json& k = j["keys"][i];
        std::string kw = "key " + std::to_string(i);
        size_t want = flag ? 2 : 4;
        if (!k.is_array() || k.size() != want)
            Fail(where, "field \"keys\": " + kw +
                            (flag ? ": expected [time, true|false]" : ": expected [time, x, y, z]"));
        AnimationKey key;
        key.time = ReadNumber(k[0], where, "keys", 0, kMaxTime);
        if (flag) {
            if (!k[1].is_boolean()) Fail(where, "field \"keys\": " + kw + ": expected true or false");
            // An on/off key shares the vector used by the other properties: x holds 1 or 0, and y
            // and z keep their initial values.
            key.value.x = k[1].get<bool>() ? 1.0f : 0.0f;
        } else {
            float v[3];
            for (int c = 0; c < 3; ++c) v[c] = ReadNumber(k[1 + c], where, "keys", -1e6f, 1e6f);
            key.value = {v[0], v[1], v[2]};
        }
        // Compared after narrowing to float, so equal times are refused, and so are times that
        // differ only beyond float precision: 1.00000001 and 1.00000002 both become 1.
        if (!t.keys.empty() && key.time <= t.keys.back().time)
            Fail(where, "field \"keys\": " + kw + ": times must rise");
        t.keys.push_back(key);
    }
    return t;
}

AnimationEvent ReadEvent(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an event record");
    OnlyFields(j, {"time", "operation", "argument"}, where);
    AnimationEvent e;
    if (!j.contains("time")) Fail(where, "field \"time\" is missing");
    e.time = ReadNumber(j["time"], where, "time", 0, kMaxTime);
    if (!j.contains("operation")) Fail(where, "field \"operation\" is missing");
    e.operation = ReadName(j["operation"], where, "operation");
    if (j.contains("argument")) {
        if (!j["argument"].is_string()) Fail(where, "field \"argument\": expected a string");
        e.argument = j["argument"].get<std::string>();
    }
    return e;
}

// Reads tracks and events first and the length last, because the length is either checked against
// the latest time found in them or derived from it.
AnimationClip ReadClip(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "field \"clip\": expected a clip record");
    OnlyFields(j, {"length", "tracks", "events"}, where + ": clip");
    AnimationClip c;
    // Latest key or event time so far. With tracks ending at 1.5 and 0.8 and an event at 2, it
    // finishes at 2.
    float last = 0;
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) Fail(where, "field \"tracks\": expected a list");
        AtMost(j["tracks"], kMaxTracksPerClip, where, "tracks");
        for (size_t i = 0; i < j["tracks"].size(); ++i) {
            c.tracks.push_back(ReadTrack(j["tracks"][i], where + ": track " + std::to_string(i)));
            last = std::max(last, c.tracks.back().keys.back().time);
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) Fail(where, "field \"events\": expected a list");
        AtMost(j["events"], kMaxEventsPerClip, where, "events");
        for (size_t i = 0; i < j["events"].size(); ++i) {
            c.events.push_back(ReadEvent(j["events"][i], where + ": event " + std::to_string(i)));
            last = std::max(last, c.events.back().time);
        }
        // Events may stand in any order in the file, unlike keys. The stable sort puts them in
        // time order and keeps the file's order among those that share a time.
        std::stable_sort(c.events.begin(), c.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (j.contains("length")) {
        c.length = ReadNumber(j["length"], where, "length", 1e-4f, kMaxTime);
        // An event or key exactly at the end is allowed: with the last at 2, a length of 2 passes
        // and 1.8 fails.
        if (last > c.length) Fail(where, "field \"length\": keys or events lie past the clip's end");
    } else {
        // A clip with no tracks or events, or with everything at time 0, gets length 1, so the
        // length stays above zero here just as the lower bound does for a given one.
        c.length = last > 0 ? last : 1.0f;
    }
    return c;
}

// Fills out in dependency order: parameters, then states, then the default state and transitions,
// which refer to the earlier ones by name. It expects a fresh controller, since it appends to the
// lists, and it may throw with out half filled.
void ReadController(const Json& root, AnimatorController& out) {
    if (!root.is_object()) Fail("", "expected a record");
    OnlyFields(root, {"parameters", "defaultState", "states", "transitions"}, "");
    if (root.contains("parameters")) {
        const Json& p = root["parameters"];
        if (!p.is_object()) Fail("", "field \"parameters\": expected a record of name: default");
        AtMost(p, kMaxParameters, "", "parameters");
        // ordered_json walks a record in the file's order, so the parameters are listed as
        // written.
        for (auto it = p.begin(); it != p.end(); ++it) {
            if (!it.value().is_boolean())
                Fail("", "parameter \"" + it.key() + "\": expected a bool default");
            out.parameters.emplace_back(it.key(), it.value().get<bool>());
        }
    }
    if (!root.contains("states") || !root["states"].is_array() || root["states"].empty())
        Fail("", "field \"states\": expected a list of states");
    AtMost(root["states"], kMaxStates, "", "states");
    for (const Json& s : root["states"]) {
        // Without a name the state is identified by its position; each earlier state has been
        // appended by now, so the list's size is this one's index.
        if (!s.is_object() || !s.contains("name"))
            Fail("", "state " + std::to_string(out.states.size()) + ": field \"name\" is missing");
        AnimatorState st;
        st.name = ReadName(s["name"], "", "name");
        std::string where = "state \"" + st.name + "\"";
        OnlyFields(s, {"name", "clip", "speed", "loop"}, where);
        // Keeping "*" out of the state names also means that a transition's "to" can never resolve
        // to it, so "any state" works only in "from".
        if (st.name == "*") Fail(where, "\"*\" stands for any state and cannot name one");
        // The search covers the states read so far, so it is the second of two equal names that is
        // reported.
        if (out.FindState(st.name) >= 0) Fail(where, "a second state of that name");
        if (s.contains("clip")) st.clip = ReadClip(s["clip"], where);
        if (s.contains("speed")) st.speed = ReadNumber(s["speed"], where, "speed", 0, 1000);
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean()) Fail(where, "field \"loop\": expected a bool");
            st.loop = s["loop"].get<bool>();
        }
        out.states.push_back(std::move(st));
    }
    // Looked up only after the whole list is read, so the default may be any state in it. When the
    // field is absent, the controller's initial defaultState stays.
    if (root.contains("defaultState")) {
        std::string d = ReadName(root["defaultState"], "", "defaultState");
        out.defaultState = out.FindState(d);
        if (out.defaultState < 0) Fail("", "field \"defaultState\": no state \"" + d + "\"");
    }
    if (!root.contains("transitions")) return;
    if (!root["transitions"].is_array()) Fail("", "field \"transitions\": expected a list");
    AtMost(root["transitions"], kMaxTransitions, "", "transitions");
    for (size_t i = 0; i < root["transitions"].size(); ++i) {
        const Json& t = root["transitions"][i];
        std::string where = "transition " + std::to_string(i);
        if (!t.is_object()) Fail(where, "expected a transition record");
        OnlyFields(t, {"from", "to", "when", "exitTime", "blend", "instant"}, where);
        AnimatorTransition tr;
        if (!t.contains("from")) Fail(where, "field \"from\" is missing (\"*\" for any state)");
        std::string from = ReadName(t["from"], where, "from");
        // For "*" tr.from keeps its initial value; otherwise it becomes an index into the state
        // list, as tr.to does. Reordering the states after this point would break both.
        if (from != "*") {
            tr.from = out.FindState(from);
            if (tr.from < 0) Fail(where, "field \"from\": no state \"" + from + "\"");
        }
        if (!t.contains("to")) Fail(where, "field \"to\" is missing");
        std::string to = ReadName(t["to"], where, "to");
        tr.to = out.FindState(to);
        if (tr.to < 0) Fail(where, "field \"to\": no state \"" + to + "\"");
        where += " (" + from + " -> " + to + ")";
        if (t.contains("when")) {
            const Json& w = t["when"];
            if (!w.is_object()) Fail(where, "field \"when\": expected a record of parameter: value");
            for (auto it = w.begin(); it != w.end(); ++it) {
                // A condition can name only a parameter declared in this file, so a misspelt name
                // fails at load.
                bool known = std::any_of(out.parameters.begin(), out.parameters.end(),
                                         [&](const auto& p) { return p.first == it.key(); });
                if (!known) Fail(where, "field \"when\": no parameter \"" + it.key() + "\"");
                if (!it.value().is_boolean())
                    Fail(where, "field \"when\": parameter \"" + it.key() + "\": expected a bool");
                tr.conditions.push_back({it.key(), it.value().get<bool>()});
            }
        }
        if (t.contains("exitTime")) tr.exitTime = ReadNumber(t["exitTime"], where, "exitTime", 0, kMaxTime);
        if (t.contains("blend")) tr.blend = ReadNumber(t["blend"], where, "blend", 0, 60);
        if (t.contains("instant")) {
            if (!t["instant"].is_boolean()) Fail(where, "field \"instant\": expected a bool");
            // A true "instant" overrides "blend" whatever their order in the file: blend 0.25 with
            // instant true gives 0, while instant false leaves 0.25.
            if (t["instant"].get<bool>()) tr.blend = 0;
        }
        // Without either it would fire every frame.
        if (tr.conditions.empty() && !tr.exitTime)
            Fail(where, "needs a \"when\" or an \"exitTime\"");
        out.transitions.push_back(std::move(tr));
    }
}

}  // namespace

// Linear search giving the index of the first match, or -1. ReadController uses it on a partly
// filled list to find duplicates, and later to resolve names.
int AnimatorController::FindState(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// Works in three stages: nesting check, JSON parsing, then ReadController. Each failure sets error
// and returns false with out untouched, since the result is built in a separate object and moved
// over only at the end.
bool ParseAnimatorText(const std::string& text, const std::string& file, AnimatorController& out,
                       std::string& error) {
    // Checked on the raw text, so text nested too deeply never reaches the JSON parser.
    if (!JsonNestingWithin(text)) {
        error = file + ": brackets nested more than " + std::to_string(kMaxJsonNesting) +
                " levels deep";
        return false;
    }
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {  // also a number too large for a double
        error = file + ": not valid JSON: " + e.what();
        return false;
    }
    AnimatorController parsed;
    try {
        ReadController(root, parsed);
    } catch (const AssetError& e) {
        // Joins the parts into a text such as: animations/hero.anim: state "Run": field "speed":
        // expected a number.
        error = file + ": " + (e.where.empty() ? "" : e.where + ": ") + e.what;
        return false;
    }
    // The file holds no name, so the one the caller set in out is carried across before the move
    // replaces the whole object.
    parsed.name = out.name;
    out = std::move(parsed);
    return true;
}

namespace {

std::mutex gCacheMutex;
// Built on first use. The reference it returns may be used only while gCacheMutex is held.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}
// The content folder is part of the key, so worlds with different folders do not share entries.
// The line break keeps the two parts apart: without it "data" with "xrun" and "datax" with "run"
// would give the same key.
std::string CacheKey(World& world, const std::string& name) { return world.ContentDir() + '\n' + name; }

}  // namespace

// The lock is held through reading and parsing, so threads that want the same controller load it
// once and share it. Failures are not cached, and the next call tries the file again.
std::shared_ptr<const AnimatorController> LoadAnimatorController(World& world,
                                                                 const std::string& name,
                                                                 std::string& error) {
    if (!IsSafeContentName(name)) {
        error = "animation controller name \"" + name + "\" is not allowed";
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(gCacheMutex);
    std::string key = CacheKey(world, name);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::string file = "animations/" + name + ".anim";
    std::string text = world.Content().ReadFile(file, error);
    // ReadFile's failure is recognised by error alone, so the caller has to pass error in empty.
    if (!error.empty()) return nullptr;
    auto asset = std::make_shared<AnimatorController>();
    asset->name = name;
    if (!ParseAnimatorText(text, file, *asset, error)) return nullptr;
    Cache()[key] = asset;
    return asset;
}

// Replaces an entry of the same name for later loads. Holders of the earlier shared pointer keep
// the controller they have.
void AddAnimatorController(World& world, const std::string& name,
                           std::shared_ptr<const AnimatorController> asset) {
    std::lock_guard<std::mutex> lock(gCacheMutex);
    Cache()[CacheKey(world, name)] = std::move(asset);
}

// Returns an empty string on success. Null clears the reference, while a failed load leaves out as
// it was.
std::string FieldCodec<AnimatorControllerRef>::Read(const Value& v, AnimatorControllerRef& out,
                                                    FieldContext& ctx) {
    if (v.IsNull()) {
        out = {};
        return "";
    }
    if (!v.IsString()) return std::string("expected an animation controller name, found a ") + v.TypeName();
    std::string error;
    auto asset = LoadAnimatorController(ctx.GetWorld(), v.AsString(), error);
    if (!asset) return error;
    out.name = v.AsString();
    out.asset = std::move(asset);
    return "";
}

}  // namespace ember
