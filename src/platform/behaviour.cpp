/*
 * Holds the parts of a behaviour that need the full node, world and kind types. SetEnabled keeps
 * OnEnable and OnDisable in pairs through enableCalled_, and routines are passed on to the world
 * that owns the node.
 */
#include "platform/behaviour.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/node.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace ember {

Behaviour::~Behaviour() = default;

int Behaviour::ClassIndex() const {
    int index = classIndex_.load(std::memory_order_relaxed);
    if (index >= 0) return index;
    // Worlds may live on several threads (the solver's jobs).
    static std::mutex mutex;
    static std::unordered_map<std::type_index, int> indices;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The map's size is read before the insert, so classes are numbered 0, 1, 2 in order of
        // first request, and a known class keeps its number. typeid sees the dynamic type, so a
        // call from a base constructor would cache the wrong class.
        index = indices.try_emplace(std::type_index(typeid(*this)), static_cast<int>(indices.size())).first->second;
    }
    classIndex_.store(index, std::memory_order_relaxed);
    return index;
}

// Needs a node that is in a world; neither pointer is checked.
World& Behaviour::GetWorld() const { return *node_->GetWorld(); }

const Time& Behaviour::GetTime() const { return node_->GetWorld()->GetTime(); }

const std::string& Behaviour::KindName() const {
    static const std::string none;
    return kind_ ? kind_->name : none;
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && node_ && node_->IsLive() && node_->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Outside a live node only the flag changes.
    if (!node_ || !node_->IsLive() || destroyed_) return;
    World& w = *node_->GetWorld();
    if (enabled && node_->ActiveInHierarchy() && woken_ && !enableCalled_) {
        // Set before the callback, so an OnEnable that disables its own behaviour still gets its
        // OnDisable.
        enableCalled_ = true;
        OnEnable();
        if (!started_) w.OnBehaviourAttached(*this);
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Behaviour::StartRoutine(Routine routine) {
    if (!node_ || !node_->GetWorld() || destroyed_) return;
    node_->GetWorld()->StartRoutineOn(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    if (node_ && node_->GetWorld()) node_->GetWorld()->StopRoutinesOf(*this);
}

}  // namespace ember
