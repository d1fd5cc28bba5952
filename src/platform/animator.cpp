#include "platform/animator.h"

#include "platform/node.h"
#include "platform/world.h"

namespace ember {

// Until the asset format is in, a controller is just its states, one second each.
struct AnimatorController {};

void Animator::Describe(Kind<Animator>& k) {
    k.Field("controller", &Animator::controller);
    k.Operation("Play", &Animator::Play);
}
EMBER_REGISTER_KIND(Animator);

void Animator::Wake() {}

void Animator::Enter(const std::string& state) {
    state_ = state;
    stateTime_ = 0;
    playing_ = true;
}

void Animator::Play(const std::string& state) { Enter(state); }

void Animator::StopPlayback() { playing_ = false; }

void Animator::SetBool(const std::string& parameter, bool value) { bools_[parameter] = value; }

bool Animator::GetBool(const std::string& parameter) const {
    auto it = bools_.find(parameter);
    return it != bools_.end() && it->second;
}

float Animator::GetCurrentNormalizedTime(int) const { return stateTime_; }

void Animator::Frame() {
    if (playing_) stateTime_ += GetTime().deltaTime;
}

}  // namespace ember
