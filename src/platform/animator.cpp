/*
 * Plays an animator controller on a node. Entering a state looks up the node of each track and
 * records its pose; from then on each late frame advances the state's clock, fires the clip events
 * it passed, takes at most one transition and writes the sampled pose to the nodes. Play and
 * transitions both go through Enter, which raises generation_, so the event loop can tell that an
 * event has replaced the state it was working on. The asset is taken up lazily by Ready, which
 * must come before any use of the states.
 */
#include "platform/animator.h"

#include <cmath>

#include "platform/node.h"
#include "platform/world.h"

namespace ember {

namespace {

constexpr int kMaxLoopsPerFrame = 1000;  // event passes of a looping clip in one advance

// Normalised linear blend of two rotations. q and -q are the same rotation, so b is negated when
// the dot product is negative, to turn the shorter way. A blend too short to normalise gives b.
Quat Nlerp(Quat a, Quat b, float t) {
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
           a.w + (b.w - a.w) * t};
    float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return l > 1e-6f ? Quat{q.x / l, q.y / l, q.z / l, q.w / l} : b;
}

}  // namespace

Vec3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Here time lies strictly between the first and last key, so with rising times the scan stops
    // inside the list, and a.time < time <= b.time keeps the division below from being by zero.
    size_t i = 1;
    while (keys[i].time < time) ++i;
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    if (property == TrackProperty::Active) return time < b.time ? a.value : b.value;
    return Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

void Animator::Describe(Kind<Animator>& k) {
    k.Field("controller", &Animator::controller);
    k.Operation("Play", &Animator::Play);
    k.Operation("StopPlayback", &Animator::StopPlayback);
}
EMBER_REGISTER_KIND(Animator);

void Animator::LogOnce(const std::string& key, const std::string& message) {
    if (!logged_.insert(key).second) return;
    GetWorld().Log().Error("Animator on \"" + GetNode().PathName() + "\": " + message);
}

// The asset is taken up on first need: a wake, or a call while the node is still inactive.
bool Animator::Ready() {
    if (asset_) return true;
    // The "asset" key, set by the failed load below, keeps later calls from trying the load again.
    if (!controller.asset && !controller.name.empty() && !logged_.count("asset")) {
        std::string error;
        controller.asset = LoadAnimatorController(GetWorld(), controller.name, error);
        if (!controller.asset) LogOnce("asset", error);
    }
    if (controller.asset) SetController(controller.asset);
    return asset_ != nullptr;
}

void Animator::Wake() { Ready(); }

// Resets parameters and state before looking at the asset, so a null one leaves the Animator
// stopped with no state. Parameter values set earlier are dropped for the asset's defaults.
void Animator::SetController(std::shared_ptr<const AnimatorController> asset) {
    asset_ = std::move(asset);
    bools_.clear();
    stateIndex_ = -1;
    state_.clear();
    playing_ = false;
    if (!asset_) return;
    for (const auto& [name, value] : asset_->parameters) bools_[name] = value;
    Enter(asset_->defaultState, 0);
    playing_ = true;
}

// Starts a state at time 0, even if it is the current one. The blend starts from where the nodes
// are now, so a transition taken in the middle of another blend goes on from the half-blended
// pose.
void Animator::Enter(int state, float blend) {
    const AnimatorState& st = asset_->states[state];
    stateIndex_ = state;
    state_ = st.name;
    stateTime_ = 0;
    justEntered_ = true;
    poseSettled_ = false;
    ++generation_;
    targets_.clear();
    blendFrom_.clear();
    for (const AnimationTrack& t : st.clip.tracks) {
        Node* n = GetNode().FindPath(t.path);
        if (!n) LogOnce("path:" + t.path, "state \"" + st.name + "\": no node \"" + t.path + "\" below it");
        targets_.emplace_back(n);
        if (n) blendFrom_.push_back({n->LocalPosition(), n->LocalScale(), n->LocalRotation()});
        else blendFrom_.push_back({});
    }
    blendDuration_ = blend;
    blendElapsed_ = 0;
}

void Animator::Play(const std::string& state) {
    if (!Ready()) {
        LogOnce("noasset", "Play(\"" + state + "\") without a controller");
        return;
    }
    int index = asset_->FindState(state);
    if (index < 0) {
        LogOnce("state:" + state, "no state \"" + state + "\" in \"" + asset_->name + "\"");
        return;
    }
    Enter(index, 0);
    playing_ = true;
}

void Animator::StopPlayback() {
    // Takes up the asset first: otherwise a later first use would call SetController, which sets
    // playing_ and would undo this stop.
    Ready();
    playing_ = false;
}

void Animator::SetBool(const std::string& parameter, bool value) {
    // Without an asset the Animator is a plain store of parameters (runners made in code).
    if (!Ready()) {
        bools_[parameter] = value;
        return;
    }
    auto it = bools_.find(parameter);
    if (it == bools_.end()) {
        LogOnce("param:" + parameter, "no parameter \"" + parameter + "\"");
        return;
    }
    it->second = value;
}

// Unknown parameters read as false, so a transition condition that wants false holds for them.
bool Animator::GetBool(const std::string& parameter) const {
    auto it = bools_.find(parameter);
    return it != bools_.end() && it->second;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    if (layer != 0 || stateIndex_ < 0) return 0;
    return stateTime_ / asset_->states[stateIndex_].clip.length;
}

void Animator::LateFrame() { Advance(GetTime().deltaTime); }

// Events fire before transitions are tried, so those due this frame are not lost when the state is
// left. When an event takes over, the pose is left alone until the next advance.
void Animator::Advance(float dt) {
    if (!asset_ || stateIndex_ < 0 || !playing_) return;
    const AnimatorState& st = asset_->states[stateIndex_];
    float before = stateTime_;
    stateTime_ += dt * st.speed;
    blendElapsed_ += dt;
    bool fromStart = justEntered_;
    justEntered_ = false;
    if (!FireEvents(before, stateTime_, fromStart)) return;  // an event took over
    TakeTransition();
    ApplyPose();
}

// Events whose time lies in (from, to] of the state's time ([from, to] right after entry), once
// per pass. False when an event switched state or stopped playback.
bool Animator::FireEvents(float from, float to, bool fromStart) {
    const AnimatorState& st = asset_->states[stateIndex_];
    const AnimationClip& clip = st.clip;
    if (clip.events.empty() || to < from) return true;
    unsigned gen = generation_;
    auto inRange = [&](float t) { return (t > from || (fromStart && t >= from)) && t <= to; };
    int firstLoop = 0, lastLoop = 0;
    // Event times are shifted by whole passes: with length 2, going from 1.8 to 2.6 covers passes
    // 0 and 1, and an event at 0.5 fires once, at 2 + 0.5. Passes beyond the cap are dropped, not
    // caught up later.
    if (st.loop) {
        firstLoop = static_cast<int>(std::floor(from / clip.length));
        lastLoop = std::min(static_cast<int>(std::floor(to / clip.length)), firstLoop + kMaxLoopsPerFrame);
    }
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        float base = static_cast<float>(loop) * clip.length;
        for (const AnimationEvent& e : clip.events) {
            if (!inRange(base + e.time)) continue;
            CallEvent(e);
            // The generation also changes when an event restarts the same state, which comparing
            // state indexes would miss.
            if (gen != generation_ || !playing_ || IsDestroyed()) return false;
        }
    }
    return true;
}

// Calls the first behaviour on the Animator's own node that has the operation; later ones with the
// same operation are not called.
void Animator::CallEvent(const AnimationEvent& e) {
    for (auto& b : GetNode().Behaviours()) {
        if (b->IsDestroyed()) continue;
        const KindInfo* kind = KindRegistry::Get().Find(b->KindName());
        if (!kind) continue;
        if (const OperationInfo* op = kind->FindOperation(e.operation)) {
            op->call(*b, e.argument);  // may add behaviours to the node: leave the loop now
            return;
        }
    }
    LogOnce("event:" + e.operation, "event of state \"" + state_ +
                                        "\": no behaviour on the node has the operation \"" +
                                        e.operation + "\"");
}

// Transitions from any state first, then from the current one, in file order; one per frame.
bool Animator::TakeTransition() {
    float normalised = GetCurrentNormalizedTime();
    auto holds = [&](const AnimatorTransition& t) {
        // Normalised time is not wrapped in a loop, so an exit time of 0.9 holds from 90% of the
        // first pass onwards, not just near the end of each pass.
        if (t.exitTime && normalised < *t.exitTime) return false;
        for (const AnimatorCondition& c : t.conditions)
            if (GetBool(c.parameter) != c.value) return false;
        return true;
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : asset_->transitions) {
            bool fromAny = t.from < 0;
            if (pass == 0 ? !fromAny : t.from != stateIndex_) continue;
            if (fromAny && t.to == stateIndex_) continue;  // would restart it every frame
            if (!holds(t)) continue;
            Enter(t.to, t.blend);
            return true;
        }
    }
    return false;
}

void Animator::ApplyPose() {
    if (poseSettled_) return;
    const AnimatorState& st = asset_->states[stateIndex_];
    float length = st.clip.length;
    float t = st.loop ? std::fmod(stateTime_, length) : std::min(stateTime_, length);
    // Blend time ignores the state's speed: 0.025 s into a blend of 0.1 s gives a weight of 0.25.
    float w = blendDuration_ > 0 ? Clamp01(blendElapsed_ / blendDuration_) : 1.0f;
    for (size_t i = 0; i < st.clip.tracks.size(); ++i) {
        // Empty when the path was not found on entry.
        Node* n = targets_[i].Get();
        if (!n) continue;
        const AnimationTrack& track = st.clip.tracks[i];
        Vec3 v = track.Sample(t);
        const Pose& from = blendFrom_[i];
        switch (track.property) {
            case TrackProperty::Position: n->SetLocalPosition(w < 1 ? Lerp(from.position, v, w) : v); break;
            case TrackProperty::Scale: n->SetLocalScale(w < 1 ? Lerp(from.scale, v, w) : v); break;
            case TrackProperty::Rotation: {
                // Keys are interpolated as Euler angles and converted afterwards, so keys from 0
                // to 360 make a full turn; only the cross-fade works on quaternions.
                Quat q = Quat::Euler(v);
                n->SetLocalRotation(w < 1 ? Nlerp(from.rotation, q, w) : q);
                break;
            }
            // A flag cannot be blended, so it switches at once, even during a cross-fade.
            case TrackProperty::Active: n->SetActive(v.x > 0.5f); break;
        }
    }
    // The blend must be over too: a 0.05 s clip with a 0.1 s blend would otherwise freeze its
    // nodes halfway. Once settled, the pose is no longer written until the next Enter, so other
    // code can move these nodes.
    if (!st.loop && stateTime_ >= length && w >= 1) poseSettled_ = true;
}

}  // namespace ember
