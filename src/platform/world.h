// The world: the live scene graph, the frame loop with its lifecycle steps, timed routines,
// scenes and their loading, and the engine services behaviours use (time, input, log, random,
// preferences, content).
//
// One frame (Step), its steps numbered as in Step and docs/architecture.md:
//   0. the clocks advance, and the mixer by the frame's real time
//   1. first-frame steps of behaviours that have not had one (also those made during it)
//   2. the UI pointer pass (presses, clicks, toggles, sliders; the input is left as it was), the
//      UI focus pass, then the frame steps
//   3. timed routines that are due
//   4. late-frame steps
//   5. safe point: destroys that are due, a finished scene load switches scenes (wake + enable of
//      the new scene, then the scene-loaded notification), the preference store saves if changed
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/haptics.h"
#include "platform/input.h"
#include "platform/load_operation.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/ray.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/template.h"
#include "platform/time.h"
#include "platform/view.h"

namespace ember {

class PreferenceStore;
class ContentLibrary;
class Mixer;
class ClipLibrary;
class RoutineScheduler;
class Camera;
class UIPointer;
class UIFocus;
struct SceneDesc;

// A small number of its own for each kind that is looked up by kind or kept as a service, the same
// for the whole process: the world's lookups index a list by it.
inline size_t NextLookupSlot() {
    static std::atomic<size_t> next{0};  // worlds may live on several threads (the solver's jobs)
    return next++;
}
template <class T>
size_t LookupSlot() {
    static const size_t slot = NextLookupSlot();
    return slot;
}

class World {
    // The lifecycle's own calls: a behaviour attached or running routines, a node (de)activated.
    friend class Node;
    friend class Behaviour;

public:
    // `contentDir` holds scenes/, templates/, scenes.list, sounds and textures.
    explicit World(std::string contentDir);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- services
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    InputState& Input() { return input_; }
    // The UI's view of the pointer (run at the start of each frame).
    UIPointer& UIInput() { return *uiPointer_; }
    UIFocus& UIKeyboardFocus() { return *uiFocus_; }
    ErrorLog& Log() { return log_; }
    Random& Rng() { return random_; }
    PreferenceStore& Prefs() { return *prefs_; }
    ContentLibrary& Content() { return *content_; }
    // Every audio channel's sound; advanced by Step unless a sound device drives it.
    Mixer& Audio() { return *audio_; }
    HapticRequests& Haptics() { return haptics_; }
    ClipLibrary& Clips() { return *clips_; }  // content/sounds/<name>.wav
    const std::string& ContentDir() const { return contentDir_; }
    // The view the frontend draws into (1280x720 headless unless asked otherwise): every
    // frontend sets it; the UI sizes itself and the camera frames the board from it.
    const ViewMetrics& View() const { return view_; }
    void SetView(const ViewMetrics& view) { view_ = view; }
    Vec2 ScreenSize() const { return view_.size; }
    // Changes only the size (tests, benchmarks); the density and the safe area stay.
    void SetScreenSize(Vec2 size) { view_.size = size; }
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // --- nodes
    // A new, empty, live node (a root of the active scene when parent is null).
    Node* CreateNode(const std::string& name, Node* parent = nullptr);
    // A copy of a template: at the template's own placement (local to parent when given) ...
    Node* Instantiate(const Template& t, Node* parent = nullptr);
    // ... or at a world placement.
    Node* Instantiate(const Template& t, Vec3 position, Quat rotation, Node* parent = nullptr);
    // Destroys the node and its subtree at the frame's safe point, or `delay` seconds of game
    // time later. References read as none once it is gone.
    void Destroy(Node* node, float delay = 0);
    // Keeps a node (made a root if it is not) alive across scene loads.
    void KeepAcrossLoads(Node* node);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
    // The first node with that name in the loaded world (roots first, depth first).
    Node* FindNode(const std::string& name) const;
    int LiveNodeCount() const;

    // --- behaviours
private:
    uint64_t behaviourListVersion_ = 0;
    struct KindList {
        uint64_t version = UINT64_MAX;
        std::vector<Behaviour*> list;  // behaviours of the kind, in the world's order
    };
    // Indexed by the kind's LookupSlot: a lookup every frame must not hash and compare type names.
    mutable std::vector<KindList> kindLists_;
    std::vector<std::shared_ptr<void>> services_;
    template <class T>
    const std::vector<Behaviour*>& OfKind() const {
        size_t slot = LookupSlot<T>();
        if (slot >= kindLists_.size()) kindLists_.resize(slot + 1);
        KindList& kind = kindLists_[slot];
        if (kind.version != behaviourListVersion_) {
            kind.version = behaviourListVersion_;
            kind.list.clear();
            for (Behaviour* b : behaviours_)
                if (BehaviourCast<T>(b)) kind.list.push_back(b);
        }
        return kind.list;
    }

public:
    // Lookups by kind go through a list per kind, made again only when a behaviour joins or
    // leaves the world: behaviours look partners up every frame, and a cast over every
    // behaviour each time cost more than the rest of a headless frame.
    template <class T>
    T* FindBehaviour() const {
        for (Behaviour* b : OfKind<T>())
            if (!b->IsDestroyed() && b->GetNode().ActiveInHierarchy()) return static_cast<T*>(b);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindBehaviours(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Behaviour* b : OfKind<T>())
            if (!b->IsDestroyed() && (includeInactive || b->GetNode().ActiveInHierarchy()))
                out.push_back(static_cast<T*>(b));
        return out;
    }
    const std::vector<Behaviour*>& AllBehaviours() const { return behaviours_; }
    // Changes whenever a behaviour joins or leaves the world, so a caller may keep what it found
    // until then instead of searching every frame.
    uint64_t BehaviourListVersion() const { return behaviourListVersion_; }
    size_t PendingRoutineCount() const;

    // One object of a kind that lives as long as the world, across scene loads (what the room
    // editor keeps while the player tries a room out): made on first use, so a fresh world, as a
    // test builds, starts with a fresh one.
    template <class T>
    T& Service() {
        size_t index = LookupSlot<T>();
        if (index >= services_.size()) services_.resize(index + 1);
        std::shared_ptr<void>& slot = services_[index];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // --- the frame loop
    // Runs one frame of `realSeconds` real time.
    void Step(float realSeconds);

    // --- scenes (scene_load.cpp)
    const std::vector<std::string>& SceneList() const { return sceneList_; }
    int SceneCount() const { return static_cast<int>(sceneList_.size()); }
    const std::string& ActiveSceneName() const { return activeScene_; }
    int ActiveSceneIndex() const;
    int SceneIndex(const std::string& name) const;
    // Loads a scene at once (start-up, tests). False with `error` set when the name is not in the
    // scene list or the file is bad; the current scene then stays. Without `error` the reason
    // goes to the error log.
    bool LoadScene(const std::string& name, std::string& error);
    bool LoadScene(const std::string& name);
    // Starts a background load; the scene replaces the current one at a frame's safe point.
    std::shared_ptr<LoadOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<LoadOperation> LoadSceneAsync(int buildIndex);
    // A scene built in memory (a player's room), switched in at a safe point like any load. Its
    // name is not in the scene list, so nothing can load it again by that name.
    std::shared_ptr<LoadOperation> LoadBuiltSceneAsync(const std::string& name, SceneDesc desc);
    // Headless runs wait for a background parse at the next safe point, so that the frame of a
    // scene switch never depends on thread timing (replays stay identical).
    void SetWaitForLoads(bool wait) { waitForLoads_ = wait; }
    // Headless runs also slice long work by amount, not by the clock (a hint's search takes the
    // same frames on every machine), for the same reason.
    void SetSliceByAmount(bool byAmount) { sliceByAmount_ = byAmount; }
    bool SlicesByAmount() const { return sliceByAmount_; }
    // Without threads (the browser) a load runs on the main thread in slices, one per frame:
    // the loading screen draws before the parse, after it, and at the switch.
    void SetBackgroundLoads(bool onThread) { backgroundLoads_ = onThread; }
    using SceneLoadedHandler = std::function<void(const std::string& sceneName)>;
    int SubscribeSceneLoaded(SceneLoadedHandler handler);
    void UnsubscribeSceneLoaded(int token);
    // Builds a scene from parsed data (tests use it with scenes made in code).
    bool ActivateScene(const std::string& name, const SceneDesc& desc, std::string& error);

    // --- physics and cameras (physics.cpp, camera.cpp)
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) const;
    Camera* MainCamera() const;

private:
    void OnBehaviourAttached(Behaviour& b);
    void StartRoutineOn(Behaviour& owner, Routine routine);
    void StopRoutinesOf(Behaviour& owner);
    void WakeSubtree(Node& root);  // makes a detached subtree live: wake + enable
    void SetSubtreeActive(Node& node, bool active);
    void RunFirstFrameSteps();
    // A built copy of a template, placed in the tree but not yet woken.
    Node* InstantiateDetached(const Template& t, Node* parent);
    void SafePoint();
    void DestroyNow(Node* node);
    // Many at once (a scene's roots): one pass over the world's lists, not one per node.
    void DestroyAllNow(const std::vector<Node*>& nodes);
    void SwitchScenes();
    void AdoptRoot(std::unique_ptr<Node> root);
    std::unique_ptr<Node> TakeRoot(Node* root);
    void NotifySceneLoaded();

    std::string contentDir_;
    Time time_;
    InputState input_;
    ErrorLog log_;
    Random random_;
    std::unique_ptr<PreferenceStore> prefs_;
    bool sliceByAmount_ = false;
    HapticRequests haptics_;
    std::unique_ptr<Mixer> audio_;  // declared before the nodes, so it outlives their channels
    std::unique_ptr<ClipLibrary> clips_;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<UIPointer> uiPointer_;
    ViewMetrics view_;
    std::unique_ptr<UIFocus> uiFocus_;
    bool quitRequested_ = false;

    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingFirstFrame_;
    struct PendingDestroy {
        Ref<Node> node;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    bool inStep_ = false;
    bool waitForLoads_ = false;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    bool backgroundLoads_ = false;
#else
    bool backgroundLoads_ = true;
#endif

    std::vector<std::string> sceneList_;
    std::string activeScene_;
    int sceneId_ = 0;
    std::vector<std::shared_ptr<LoadOperation>> loads_;
    struct Subscription {
        int token;
        SceneLoadedHandler handler;
    };
    std::vector<Subscription> sceneLoaded_;
    int nextToken_ = 1;
};

}  // namespace ember
