// A node of the scene graph: a name, a transform relative to its parent, ordered children, an
// active flag, a physics layer and the behaviours attached to it. Nodes own their children; the
// world owns root nodes.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/behaviour.h"
#include "platform/behaviour_cast.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace ember {

class World;

class Node : public Lived {
public:
    explicit Node(std::string name = "Node") : name(std::move(name)) {}
    ~Node() override;

    std::string name;
    int layer = 0;

    // Transform. Local values are relative to the parent; world values combine the chain.
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    void SetLocalRotation(Quat q) { localRotation_ = q; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
    // Turns the node so that its forward axis points at `target`, world up as up.
    void LookAt(Vec3 target);

    // Hierarchy.
    Node* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const;
    int SiblingIndex() const;
    // Moves this node under `parent` (nullptr: to the world's roots), by default keeping its
    // world placement.
    void SetParent(Node* parent, bool keepWorldPlacement = true);
    Node* FindChild(const std::string& childName) const;
    // "a/b/c" below this node.
    Node* FindPath(const std::string& path) const;
    bool IsAncestorOf(const Node* other) const;
    // "Root/Child/Grandchild", for messages and dumps.
    std::string PathName() const;

    // Active flags.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Behaviours.
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }
    template <class T>
    T* GetBehaviour() const {
        for (auto& b : behaviours_)
            if (auto* t = BehaviourCast<T>(b.get()); t && !b->IsDestroyed()) return t;
        return nullptr;
    }
    // On this node or its nearest ancestor.
    template <class T>
    T* GetBehaviourInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->GetBehaviour<T>()) return t;
        return nullptr;
    }
    // On this node first, then its (active, unless includeInactive) descendants depth first.
    template <class T>
    T* GetBehaviourInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDown(includeInactive, [&](const Node& n) {
            if (!found) found = n.GetBehaviour<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetBehavioursInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDown(includeInactive, [&](const Node& n) {
            for (auto& b : n.behaviours_)
                if (auto* t = BehaviourCast<T>(b.get()); t && !b->IsDestroyed()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Attaches a new behaviour. On a node that is live in the world it wakes (and enables) at once.
    template <class T, class... Args>
    T* AddBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    Behaviour* Attach(std::unique_ptr<Behaviour> behaviour);

    // Creates a child node (live if this node is live).
    Node* AddChild(const std::string& childName);

    World* GetWorld() const { return world_; }
    bool IsLive() const { return live_; }
    bool IsDestroyPending() const { return destroyPending_; }

    // Visits this node and its descendants depth first in child order; `fn` returns false to stop.
    // Inactive subtrees are skipped unless includeInactive (the node itself is always visited).
    template <class Fn>
    bool VisitDown(bool includeInactive, Fn&& fn) const {
        if (!fn(*this)) return false;
        for (auto& c : children_) {
            if (!includeInactive && !c->active_) continue;
            if (!c->VisitDown(includeInactive, fn)) return false;
        }
        return true;
    }

private:
    friend class World;
    friend class BuildContext;
    std::unique_ptr<Node> DetachFromParent();
    void AdoptChild(std::unique_ptr<Node> child, int index = -1);

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    World* world_ = nullptr;
    bool active_ = true;
    bool live_ = false;  // attached to the world and woken
    bool destroyPending_ = false;
    bool keptAcrossLoads_ = false;
    int sceneId_ = 0;
};

}  // namespace ember
