// Animation state machines. A controller asset (content/animations/<name>.anim, see
// docs/animation-format.md) holds boolean parameters, states with clips, transitions on the
// parameters, and events that call a behaviour's operation by name at a moment of a clip.
// The Animator plays it on its node: clips move, turn, scale and (de)activate nodes below it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/registry.h"

namespace ember {

struct AnimatorController;  // the parsed asset

class Animator : public Behaviour {
public:
    std::string controller;  // level-set: the asset's name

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

    void Wake() override;
    void Frame() override;
    static void Describe(Kind<Animator>& k);

private:
    void Enter(const std::string& state);
    std::shared_ptr<const AnimatorController> asset_;
    std::map<std::string, bool> bools_;
    std::string state_;
    float stateTime_ = 0;  // seconds of game time in the current state
    bool playing_ = false;
};

}  // namespace ember
