// Animation state machines. A controller asset (content/animations/<name>.anim, see
// docs/animation-format.md) holds boolean parameters, states with clips, transitions on the
// parameters, and events that call a behaviour's operation by name at a moment of a clip.
// The Animator plays it on its node: clips move, turn, scale and (de)activate nodes below it.
// It advances in its late-frame step, after the frame steps and the timed routines.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animator_asset.h"
#include "platform/behaviour.h"
#include "platform/registry.h"

namespace ember {

class Animator : public Behaviour {
public:
    AnimatorControllerRef controller;  // level-set: the asset's name

    // Starts a state from its beginning (also when it is already playing).
    void Play(const std::string& state);
    // Stops playback: the current state no longer advances nor fires events.
    void StopPlayback();
    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;
    // Normalised time of the current state of a layer: 0 at its start, 1 at the end of one play,
    // growing past 1 as it plays on.
    float GetCurrentNormalizedTime(int layer = 0) const;
    const std::string& CurrentStateName() const { return state_; }
    bool IsPlaying() const { return playing_; }
    const std::map<std::string, bool>& Parameters() const { return bools_; }
    // Plays an asset made in code (tests); its parameters take their defaults, its default state
    // starts.
    void SetController(std::shared_ptr<const AnimatorController> asset);

    void Wake() override;
    void LateFrame() override;
    static void Describe(Kind<Animator>& k);

private:
    struct Pose {
        Vec3 position, scale;
        Quat rotation;
    };
    bool Ready();
    void Enter(int state, float blend);
    void Advance(float dt);
    bool FireEvents(float from, float to, bool fromStart);
    void CallEvent(const AnimationEvent& e);
    bool TakeTransition();
    void ApplyPose();
    void LogOnce(const std::string& key, const std::string& message);

    std::shared_ptr<const AnimatorController> asset_;
    std::map<std::string, bool> bools_;
    std::string state_;
    int stateIndex_ = -1;
    float stateTime_ = 0;      // clip seconds into the current state (speed applied)
    bool justEntered_ = false;  // the next advance also fires events at time 0
    bool playing_ = false;
    bool poseSettled_ = false;  // a finished one-shot clip: its last pose is in place
    unsigned generation_ = 0;   // counts state entries, so an event that switches state is seen
    std::vector<Ref<Node>> targets_;  // per track of the current state
    std::vector<Pose> blendFrom_;     // per track: where the nodes were when the state began
    float blendDuration_ = 0;
    float blendElapsed_ = 0;
    std::set<std::string> logged_;
};

}  // namespace ember
