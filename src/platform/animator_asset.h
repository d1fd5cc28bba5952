// Animator controller assets: content/animations/<name>.anim, parsed into plain data (see
// docs/animation-format.md). An Animator plays one; many Animators share one parsed asset.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/field_codec.h"
#include "platform/math.h"

namespace ember {

class World;

enum class TrackProperty { Position, Rotation, Scale, Active };

struct AnimationKey {
    float time = 0;
    Vec3 value;  // an active flag keeps 1 or 0 in x
};

// One property of one node below the Animator's node, keyed over the clip's time.
struct AnimationTrack {
    std::string path;  // "" is the Animator's own node
    TrackProperty property = TrackProperty::Position;
    std::vector<AnimationKey> keys;  // times rising
    // Linear between keys, held before the first and after the last; an active flag steps.
    Vec3 Sample(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string operation;
    std::string argument;
};

struct AnimationClip {
    float length = 1;  // seconds of one play
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // times rising
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    bool loop = false;
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    std::optional<float> exitTime;              // normalised time the state must have reached
    float blend = 0.1f;                         // seconds of cross-fade; 0 switches at once
};

struct AnimatorController {
    std::string name;
    std::vector<std::pair<std::string, bool>> parameters;  // name, default
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> transitions;
    int FindState(const std::string& state) const;
};

// Parses an asset's text; errors name the file, the state and the field.
bool ParseAnimatorText(const std::string& text, const std::string& file, AnimatorController& out,
                       std::string& error);

// The asset by name from the world's content folder, parsed once and shared. Thread-safe.
std::shared_ptr<const AnimatorController> LoadAnimatorController(World& world,
                                                                 const std::string& name,
                                                                 std::string& error);
// Makes an asset known by name for this world's content folder without a file (tests, code).
void AddAnimatorController(World& world, const std::string& name,
                           std::shared_ptr<const AnimatorController> asset);

// The level-set reference to an asset: its name, loaded when the scene file is read, so an
// unknown name fails the load with the file, node and field.
struct AnimatorControllerRef {
    std::string name;
    std::shared_ptr<const AnimatorController> asset;
};

template <>
struct FieldCodec<AnimatorControllerRef> {
    static const char* TypeName() { return "animation controller name"; }
    static std::string Read(const Value& v, AnimatorControllerRef& out, FieldContext& ctx);
    static Value Write(const AnimatorControllerRef& r) { return r.name.empty() ? Value() : Value(r.name); }
};

}  // namespace ember
