/*
 * Owns the node trees and drives each behaviour through its life: Wake, OnEnable, FirstFrame, then
 * Frame and LateFrame, and at the end OnDisable and OnDestroy. Nodes are owned by roots_ and by
 * their parents, while behaviours_ and pendingFirstFrame_ hold plain pointers that must be removed
 * before a node is freed. Destroy therefore only queues a request, and SafePoint carries it out at
 * the end of Step, when no loop is walking those lists.
 */
#include "platform/world.h"

#include <algorithm>
#include <unordered_set>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/routine_scheduler.h"
#include "platform/ui_focus.h"
#include "platform/ui_input.h"

namespace ember {

// contentDir_ must be initialised before clips_ and content_, which read it.
World::World(std::string contentDir)
    : contentDir_(std::move(contentDir)),
      prefs_(std::make_unique<PreferenceStore>()),
      audio_(std::make_unique<Mixer>()),
      clips_(std::make_unique<ClipLibrary>(contentDir_ + "/sounds")),
      content_(std::make_unique<ContentLibrary>(contentDir_, *this)),
      routines_(std::make_unique<RoutineScheduler>()),
      uiPointer_(std::make_unique<UIPointer>()),
      uiFocus_(std::make_unique<UIFocus>()) {
    std::string error;
    std::string list = content_->ReadFile("scenes.list", error);
    // A list that cannot be read leaves sceneList_ untouched, and construction goes on.
    if (error.empty()) sceneList_ = ParseSceneList(list);
}

// Works in rounds, since an OnDestroy may create new roots. Newer roots are told before older
// ones.
World::~World() {
    // Tear down in order: behaviours see a consistent world while they are told they end.
    while (!roots_.empty()) {
        std::vector<Node*> all;
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) all.push_back(it->get());
        size_t before = roots_.size();
        DestroyAllNow(all);
        // If a round leaves as many roots as it found, another might do the same for ever.
        if (roots_.size() >= before) roots_.clear();  // nothing could go: drop them as they are
    }
    // Kept until now because DestroyAllNow stops routines through it.
    routines_.reset();
}

// ---------------------------------------------------------------- nodes

Node* World::CreateNode(const std::string& name, Node* parent) {
    auto node = std::make_unique<Node>(name);
    Node* raw = node.get();
    node->world_ = this;
    if (parent) {
        parent->AdoptChild(std::move(node));
    } else {
        AdoptRoot(std::move(node));
    }
    // Set once the node has its place in the tree. Nodes from a template get this flag in
    // WakeSubtree instead.
    raw->live_ = true;
    return raw;
}

void World::AdoptRoot(std::unique_ptr<Node> root) {
    root->parent_ = nullptr;
    root->world_ = this;
    // A kept root is not stamped with the current scene.
    if (!root->keptAcrossLoads_) root->sceneId_ = sceneId_;
    roots_.push_back(std::move(root));
}

// Hands ownership to the caller, or returns null if the node is not a root. Its behaviours stay
// registered with the world.
std::unique_ptr<Node> World::TakeRoot(Node* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [root](const std::unique_ptr<Node>& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

// Puts the copy into the tree without waking it, so that the caller can still set it up. A failed
// build is logged and gives null.
Node* World::InstantiateDetached(const Template& t, Node* parent) {
    std::string error;
    auto built = content_->BuildTemplate(t, error);
    if (!built) {
        log_.Error(error);
        return nullptr;
    }
    Node* raw = built.get();
    if (parent) {
        parent->AdoptChild(std::move(built));
    } else {
        AdoptRoot(std::move(built));
    }
    return raw;
}

Node* World::Instantiate(const Template& t, Node* parent) {
    Node* raw = InstantiateDetached(t, parent);
    if (raw) WakeSubtree(*raw);
    return raw;
}

Node* World::Instantiate(const Template& t, Vec3 position, Quat rotation, Node* parent) {
    Node* raw = InstantiateDetached(t, parent);
    if (!raw) return nullptr;
    // Placed before waking, so that Wake already sees the final position and rotation.
    raw->SetPosition(position);
    raw->SetRotation(rotation);
    WakeSubtree(*raw);
    return raw;
}

// With no delay the node is flagged at once and FindNode passes over it, though it lives on until
// SafePoint. A delay runs on the game clock: 2 seconds asked for at time 10 fall due at 12, and do
// not pass while the game is paused.
void World::Destroy(Node* node, float delay) {
    if (!node) return;
    if (delay <= 0) node->destroyPending_ = true;
    pendingDestroy_.push_back({Ref<Node>(node), time_.time + std::max(0.0f, delay)});
}

void World::KeepAcrossLoads(Node* node) {
    if (!node) return;
    Node* root = node;
    // The flag belongs on a root, so a child is first taken out of its parent.
    if (root->parent_) root->SetParent(nullptr, true);
    root->keptAcrossLoads_ = true;
}

Node* World::FindNode(const std::string& name) const {
    for (auto& r : roots_) {
        Node* found = nullptr;
        if (!r->ActiveSelf()) continue;
        r->VisitDown(false, [&](const Node& n) {
            if (n.name == name && !n.destroyPending_) found = const_cast<Node*>(&n);
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

// Nodes waiting to be destroyed still count until SafePoint removes them.
int World::LiveNodeCount() const {
    int count = 0;
    for (auto& r : roots_)
        r->VisitDown(true, [&](const Node&) {
            ++count;
            return true;
        });
    return count;
}

size_t World::PendingRoutineCount() const { return routines_->PendingCount(); }

// ---------------------------------------------------------------- lifecycle

void World::OnBehaviourAttached(Behaviour& b) {
    // May be called again whenever a node is turned on, since a flag guards each stage. A
    // behaviour on an inactive node is registered now and woken later. The version change also
    // tells UIFocus to repeat its hit test.
    if (!b.registered_) {
        b.registered_ = true;
        behaviours_.push_back(&b);
        ++behaviourListVersion_;
    }
    if (b.destroyed_ || !b.node_->ActiveInHierarchy()) return;
    if (!b.woken_) {
        // Set before the call, so that a Wake that leads back here does not run twice.
        b.woken_ = true;
        b.Wake();
    }
    // destroyed_ is tested again because Wake has run since the first test.
    if (b.enabled_ && !b.enableCalled_ && !b.destroyed_) {
        b.enableCalled_ = true;
        b.OnEnable();
    }
    // Turning a node off and on before its first frame can queue a behaviour twice;
    // RunFirstFrameSteps skips the second by started_.
    if (b.enableCalled_ && !b.started_) pendingFirstFrame_.push_back(&b);
}

void World::WakeSubtree(Node& root) {
    // Collected first, because Wake may add nodes or behaviours. This also makes the whole subtree
    // live before the first Wake runs.
    std::vector<Behaviour*> list;
    root.VisitDown(true, [&](const Node& cn) {
        Node& n = const_cast<Node&>(cn);
        n.world_ = this;
        n.live_ = true;
        for (auto& b : n.behaviours_) list.push_back(b.get());
        return true;
    });
    for (Behaviour* b : list)
        if (b->IsAlive()) OnBehaviourAttached(*b);
}

void World::SetSubtreeActive(Node& node, bool active) {
    std::vector<Behaviour*> list;
    // Only this node's own flag changes. A child that is switched off itself stays inactive when
    // its parent is turned on, which is why each behaviour is asked about its place in the
    // hierarchy below.
    node.active_ = active;
    node.VisitDown(true, [&](const Node& n) {
        for (auto& b : n.behaviours_) list.push_back(b.get());
        return true;
    });
    for (Behaviour* b : list) {
        if (b->destroyed_) continue;
        bool nodeActive = b->node_->ActiveInHierarchy();
        if (nodeActive) {
            OnBehaviourAttached(*b);
        } else if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
    }
}

void World::StartRoutineOn(Behaviour& owner, Routine routine) {
    routines_->Start(owner, std::move(routine), time_);
}

void World::StopRoutinesOf(Behaviour& owner) { routines_->StopAll(owner); }

void World::RunFirstFrameSteps() {
    // Behaviours made during a first-frame step get theirs in the same frame.
    for (int round = 0; round < 16 && !pendingFirstFrame_.empty(); ++round) {
        std::vector<Behaviour*> batch;
        // The swap leaves an empty queue for behaviours made during this batch, which the next
        // round takes. After 16 rounds the rest wait for the next frame.
        batch.swap(pendingFirstFrame_);
        for (Behaviour* b : batch) {
            // An inactive one is dropped from the queue; OnBehaviourAttached queues it again when
            // its node is turned on.
            if (b->started_ || !b->IsActiveAndEnabled()) continue;
            b->started_ = true;
            b->FirstFrame();
        }
    }
}

void World::Step(float realSeconds) {
    inStep_ = true;
    // 0. clocks and mixer
    haptics_.Clear();  // a frontend that vibrates has taken the last frame's
    time_.realDeltaTime = realSeconds;
    // 0.02 real seconds at timeScale 0.5 are 0.01 of game time. The mixer below gets real seconds,
    // so it runs on through a pause.
    time_.deltaTime = realSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realTime += realSeconds;
    time_.frameCount += 1;
    audio_->Advance(realSeconds);

    RunFirstFrameSteps();  // 1.
    // 2. UI passes, then frame steps
    uiPointer_->Run(*this);  // reads the pointer only: frame steps still see every press
    uiFocus_->Run(*this);    // Enter or Space on a focused widget is used up by it
    size_t count = behaviours_.size();
    // Goes by index up to a count taken beforehand: a Frame may add behaviours, which can move the
    // vector's storage, and the new ones wait their turn.
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && !b->noFrameStep_ && b->IsActiveAndEnabled()) b->Frame();
    }
    routines_->ResumeDue(time_);  // 3.
    // 4. late-frame steps
    count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // A behaviour added in this frame's frame steps is in the list by now but not started, so
        // its LateFrame waits until after its FirstFrame.
        if (b->started_ && !b->noLateFrameStep_ && b->IsActiveAndEnabled()) b->LateFrame();
    }
    SafePoint();  // 5.
    // Comes after every step that may read the input.
    input_.EndFrame();
    inStep_ = false;
}

void World::SafePoint() {
    // Destroys that are due (destroying may ask for more: loop over a growing list).
    std::vector<PendingDestroy> keep;
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // A copy, because DestroyNow can make pendingDestroy_ grow and move. Requests added that
        // way are reached by this same loop.
        PendingDestroy d = pendingDestroy_[i];
        // Already gone, perhaps with its parent or through an earlier request.
        if (!d.node) continue;
        if (d.due <= time_.time) {
            DestroyNow(d.node.Get());
        } else {
            keep.push_back(d);
        }
    }
    pendingDestroy_.swap(keep);
    SwitchScenes();
    prefs_->SaveIfChanged(log_);
}

void World::DestroyNow(Node* node) { DestroyAllNow({node}); }

// Works in three stages: tell every behaviour, drop the world's pointers to them, then free the
// nodes. Since nothing on the list is freed during the first stage, an OnDestroy can still reach
// the other nodes that are going.
void World::DestroyAllNow(const std::vector<Node*>& nodes) {
    std::vector<Behaviour*> list;
    for (Node* node : nodes) {
        if (!node || !node->IsAlive()) continue;
        node->VisitDown(true, [&](const Node& n) {
            for (auto& b : n.behaviours_) list.push_back(b.get());
            return true;
        });
    }
    for (Behaviour* b : list) {
        // Met twice when the list names both a node and one of its descendants.
        if (b->destroyed_) continue;
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
        b->destroyed_ = true;
        // A behaviour that never woke is not told that it ends.
        if (b->woken_) b->OnDestroy();
        // After OnDestroy, so that a routine started there is stopped too.
        routines_->StopAll(*b);
    }
    // Drop the world's own pointers before the memory goes.
    if (!list.empty()) {
        auto dead = [](Behaviour* b) { return b->destroyed_; };
        behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead),
                          behaviours_.end());
        ++behaviourListVersion_;
        pendingFirstFrame_.erase(
            std::remove_if(pendingFirstFrame_.begin(), pendingFirstFrame_.end(), dead),
            pendingFirstFrame_.end());
    }
    std::unordered_set<Node*> goingRoots;
    for (Node* node : nodes) {
        if (!node || !node->IsAlive()) continue;  // an OnDestroy destroyed it already
        if (node->parent_) {
            // The node and all below it are freed when this block ends.
            auto owned = node->DetachFromParent();
        } else {
            goingRoots.insert(node);
        }
    }
    if (goingRoots.empty()) return;
    std::vector<std::unique_ptr<Node>> owned;
    // The stable partition keeps the remaining roots in their order.
    auto keep = std::stable_partition(roots_.begin(), roots_.end(), [&](const auto& r) {
        return !goingRoots.count(r.get());
    });
    // Moved out first, so that the nodes are freed on return, when roots_ is already whole again.
    for (auto it = keep; it != roots_.end(); ++it) owned.push_back(std::move(*it));
    roots_.erase(keep, roots_.end());
}

}  // namespace ember
