// A behaviour: the unit of game logic, attached to a node. The world calls its lifecycle steps:
// wake (once, when its node is first active in the world), enable/disable (when it is switched on
// or off), first frame (once, before its first frame step), frame (every frame), late frame
// (every frame after all frame steps). Timed routines resume between frame and late frame.
#pragma once

#include <atomic>
#include <string>

#include "platform/ref.h"

namespace ember {

class Node;
class World;
class Routine;
struct Time;
struct KindInfo;

class Behaviour : public Lived {
public:
    Behaviour() = default;
    ~Behaviour() override;

    Node& GetNode() const { return *node_; }
    World& GetWorld() const;
    const Time& GetTime() const;
    // The registered kind name ("Tile", "MeshRenderer"); empty for kinds made only in code.
    const std::string& KindName() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    // This behaviour's most derived class as a small number, the same for every behaviour of
    // that class (behaviour_cast.h).
    int ClassIndex() const;

    // Starts a timed routine on this behaviour. It runs at once up to its first wait.
    void StartRoutine(Routine routine);
    // Ends every routine running on this behaviour.
    void StopAllRoutines();

    virtual void Wake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void FirstFrame() {}
    // A kind without steps of its own lands here once; the world then stops calling it (most
    // behaviours are data: meshes, colliders, lights, UI rectangles).
    virtual void Frame() { noFrameStep_ = true; }
    virtual void LateFrame() { noLateFrameStep_ = true; }
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class Node;
    friend struct KindInfo;
    friend class KindRegistry;
    Node* node_ = nullptr;
    const KindInfo* kind_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool destroyed_ = false;
    bool registered_ = false;
    bool noFrameStep_ = false;
    bool noLateFrameStep_ = false;
    mutable std::atomic<int> classIndex_{-1};
};

}  // namespace ember
