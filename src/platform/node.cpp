/*
 * Combines transforms along the parent chain and moves nodes within the tree. World placement is
 * worked out on each call from local values, so moving a parent carries its subtree along.
 * Ownership passes as a unique_ptr between a parent's child list and the world's roots, while
 * parent_ is only a pointer back. On a live node, activity changes, new children and new
 * behaviours are passed to the world.
 */
#include "platform/node.h"

#include <algorithm>

#include "platform/registry.h"
#include "platform/world.h"

namespace ember {

Node::~Node() {
    // Children first, then own behaviours: references to any of them read as none from here on.
    children_.clear();
    behaviours_.clear();
}

Vec3 Node::Position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

Quat Node::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

// Multiplies axis by axis up the chain, without regard to the rotations in between.
Vec3 Node::LossyScale() const {
    return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vec3 Node::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then offset; InverseTransformPoint undoes them in the opposite order.
    Vec3 p = localPosition_ + localRotation_ * Vec3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    // The outermost ancestor is undone first, which brings the point into the parent's space
    // before this node's own transform is removed.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    // An axis scaled to zero has no inverse; its coordinate becomes 0 instead of infinity.
    auto safe = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
    return {p.x * safe(localScale_.x), p.y * safe(localScale_.y), p.z * safe(localScale_.z)};
}

void Node::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Node::SetRotation(Quat world) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? parent_->Rotation().Inverse() * world : world;
}

void Node::LookAt(Vec3 target) {
    Vec3 d = target - Position();
    // A target at the node's own position gives no direction, so the rotation stays as it is.
    if (d.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d));
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    for (int i = 0; i < parent_->ChildCount(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

Node* Node::FindChild(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName && !c->destroyPending_) return c.get();
    return nullptr;
}

Node* Node::FindPath(const std::string& path) const {
    const Node* n = this;
    size_t start = 0;
    while (n && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos
                                                                         : slash - start);
        // Empty parts and "." stay on the same node: "a//b" and "./a/b" lead to the same place,
        // and an empty path returns this node.
        if (!part.empty() && part != ".") n = n->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(n);
}

bool Node::IsAncestorOf(const Node* other) const {
    // Starts at the parent, so a node does not count as its own ancestor.
    for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

std::string Node::PathName() const {
    return parent_ ? parent_->PathName() + "/" + name : name;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    if (world_ && live_) {
        world_->SetSubtreeActive(*this, active);
    } else {
        active_ = active;
    }
}

Behaviour* Node::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* raw = behaviour.get();
    raw->node_ = this;
    // typeid of the object gives its most derived type, so the lookup works through the base
    // pointer; a kind set beforehand is kept.
    if (!raw->kind_) raw->kind_ = KindRegistry::Get().Find(std::type_index(typeid(*raw)));
    behaviours_.push_back(std::move(behaviour));
    // Comes after the push, so the node already owns the behaviour when the world reacts.
    if (live_ && world_) world_->OnBehaviourAttached(*raw);
    return raw;
}

Node* Node::AddChild(const std::string& childName) {
    if (world_ && live_) return world_->CreateNode(childName, this);
    auto child = std::make_unique<Node>(childName);
    Node* raw = child.get();
    AdoptChild(std::move(child));
    return raw;
}

std::unique_ptr<Node> Node::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    // Ownership is taken out before the slot is erased; erasing first would delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::AdoptChild(std::unique_ptr<Node> child, int index) {
    child->parent_ = this;
    child->world_ = world_;
    // A negative index or one past the end appends; index 1 among A, B gives A, child, B.
    if (index < 0 || index > ChildCount()) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
}

void Node::SetParent(Node* parent, bool keepWorldPlacement) {
    // Refusing itself and its own descendants keeps the tree free of cycles.
    if (parent == parent_ || parent == this || IsAncestorOf(parent)) return;
    // World placement must be read before detaching, because it depends on the old parent chain.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    std::unique_ptr<Node> self;
    if (parent_) {
        self = DetachFromParent();
    } else if (world_) {
        self = world_->TakeRoot(this);
    }
    if (!self) return;  // a node the world does not hold
    if (parent) {
        parent->AdoptChild(std::move(self));
    } else {
        world_->AdoptRoot(std::move(self));
    }
    if (keepWorldPlacement) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // Turns world scale back into local: 6 under a parent of 3 becomes 2. Under a parent scale
        // of 0 the world value is kept, which avoids dividing by zero.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
}

}  // namespace ember
