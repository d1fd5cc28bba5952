#include "platform/world.h"

#include <algorithm>
#include <future>
#include <unordered_set>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/routine_scheduler.h"
#include "platform/ui_focus.h"
#include "platform/ui_input.h"

namespace ember {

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
    if (error.empty()) sceneList_ = ParseSceneList(list);
}

World::~World() {
    // Tear down in order: behaviours see a consistent world while they are told they end.
    while (!roots_.empty()) {
        std::vector<Node*> all;
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) all.push_back(it->get());
        size_t before = roots_.size();
        DestroyAllNow(all);
        if (roots_.size() >= before) roots_.clear();  // nothing could go: drop them as they are
    }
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
    raw->live_ = true;
    return raw;
}

void World::AdoptRoot(std::unique_ptr<Node> root) {
    root->parent_ = nullptr;
    root->world_ = this;
    if (!root->keptAcrossLoads_) root->sceneId_ = sceneId_;
    roots_.push_back(std::move(root));
}

std::unique_ptr<Node> World::TakeRoot(Node* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [root](const std::unique_ptr<Node>& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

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
    raw->SetPosition(position);
    raw->SetRotation(rotation);
    WakeSubtree(*raw);
    return raw;
}

void World::Destroy(Node* node, float delay) {
    if (!node) return;
    if (delay <= 0) node->destroyPending_ = true;
    pendingDestroy_.push_back({Ref<Node>(node), time_.time + std::max(0.0f, delay)});
}

void World::KeepAcrossLoads(Node* node) {
    if (!node) return;
    Node* root = node;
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
    if (!b.registered_) {
        b.registered_ = true;
        behaviours_.push_back(&b);
    }
    if (b.destroyed_ || !b.node_->ActiveInHierarchy()) return;
    if (!b.woken_) {
        b.woken_ = true;
        b.Wake();
    }
    if (b.enabled_ && !b.enableCalled_ && !b.destroyed_) {
        b.enableCalled_ = true;
        b.OnEnable();
    }
    if (b.enableCalled_ && !b.started_) pendingFirstFrame_.push_back(&b);
}

void World::WakeSubtree(Node& root) {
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
        batch.swap(pendingFirstFrame_);
        for (Behaviour* b : batch) {
            if (b->started_ || !b->IsActiveAndEnabled()) continue;
            b->started_ = true;
            b->FirstFrame();
        }
    }
}

void World::Step(float realSeconds) {
    inStep_ = true;
    haptics_.Clear();  // a frontend that vibrates has taken the last frame's
    time_.realDeltaTime = realSeconds;
    time_.deltaTime = realSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realTime += realSeconds;
    time_.frameCount += 1;
    audio_->Advance(realSeconds);

    RunFirstFrameSteps();
    uiPointer_->Run(*this);  // reads the pointer only: frame steps still see every press
    uiFocus_->Run(*this);    // Enter or Space on a focused widget is used up by it
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->IsActiveAndEnabled()) b->Frame();
    }
    routines_->ResumeDue(time_);
    count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->IsActiveAndEnabled()) b->LateFrame();
    }
    SafePoint();
    input_.EndFrame();
    inStep_ = false;
}

void World::SafePoint() {
    // Destroys that are due (destroying may ask for more: loop over a growing list).
    std::vector<PendingDestroy> keep;
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        PendingDestroy d = pendingDestroy_[i];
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
        if (b->destroyed_) continue;
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
        b->destroyed_ = true;
        if (b->woken_) b->OnDestroy();
        routines_->StopAll(*b);
    }
    // Drop the world's own pointers before the memory goes.
    if (!list.empty()) {
        auto dead = [](Behaviour* b) { return b->destroyed_; };
        behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead),
                          behaviours_.end());
        pendingFirstFrame_.erase(
            std::remove_if(pendingFirstFrame_.begin(), pendingFirstFrame_.end(), dead),
            pendingFirstFrame_.end());
    }
    std::unordered_set<Node*> goingRoots;
    for (Node* node : nodes) {
        if (!node || !node->IsAlive()) continue;  // an OnDestroy destroyed it already
        if (node->parent_) {
            auto owned = node->DetachFromParent();
        } else {
            goingRoots.insert(node);
        }
    }
    if (goingRoots.empty()) return;
    std::vector<std::unique_ptr<Node>> owned;
    auto keep = std::stable_partition(roots_.begin(), roots_.end(), [&](const auto& r) {
        return !goingRoots.count(r.get());
    });
    for (auto it = keep; it != roots_.end(); ++it) owned.push_back(std::move(*it));
    roots_.erase(keep, roots_.end());
}

// ---------------------------------------------------------------- scenes

int World::SceneIndex(const std::string& name) const {
    for (size_t i = 0; i < sceneList_.size(); ++i)
        if (sceneList_[i] == name) return static_cast<int>(i);
    return -1;
}

int World::ActiveSceneIndex() const { return SceneIndex(activeScene_); }

bool World::LoadScene(const std::string& name, std::string* error) {
    std::string err;
    SceneDesc desc;
    if (SceneIndex(name) < 0) {
        err = "scene \"" + name + "\" is not in the scene list";
    } else if (content_->ParseScene(name, desc, err)) {
        if (inStep_) {  // never switch under a walking frame: finish it first
            LoadSceneAsync(name);
            return true;
        }
        if (ActivateScene(name, desc, &err)) return true;
    }
    if (error) {
        *error = err;
    } else {
        log_.Error(err);
    }
    return false;
}

bool World::ActivateScene(const std::string& name, const SceneDesc& desc, std::string* error) {
    std::vector<std::unique_ptr<Node>> roots;
    std::string err;
    if (!content_->BuildScene(desc, roots, err)) {
        if (error) *error = err;
        return false;
    }
    std::vector<Node*> old;
    for (auto& r : roots_)
        if (!r->keptAcrossLoads_) old.push_back(r.get());
    DestroyAllNow(old);
    ++sceneId_;
    activeScene_ = name;
    std::vector<Node*> fresh;
    for (auto& r : roots) {
        fresh.push_back(r.get());
        AdoptRoot(std::move(r));
    }
    for (Node* r : fresh) WakeSubtree(*r);
    NotifySceneLoaded();
    return true;
}

namespace {
struct BackgroundParse {
    SceneDesc desc;
    std::string error;
    // A load on the main thread: the parse waits one frame (the loading screen shows first).
    bool sliced = false;
    bool parsed = false;
    bool parsedOk = false;
    // Declared last so that it is destroyed first: its destructor waits for the parse, which
    // still writes into desc and error.
    std::future<bool> result;
};
}  // namespace

std::shared_ptr<LoadOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<LoadOperation>();
    op->sceneName_ = name;
    if (SceneIndex(name) < 0) {
        op->error_ = "scene \"" + name + "\" is not in the scene list";
        op->done_ = true;
        log_.Error(op->error_);
        return op;
    }
    auto job = std::make_shared<BackgroundParse>();
    ContentLibrary* lib = content_.get();
    BackgroundParse* raw = job.get();
    if (backgroundLoads_) {
        job->result = std::async(std::launch::async,
                                 [lib, raw, name] { return lib->ParseScene(name, raw->desc, raw->error); });
    } else {
        job->sliced = true;
    }
    op->pending_ = job;
    op->progress_ = 0.1f;
    loads_.push_back(op);
    return op;
}

std::shared_ptr<LoadOperation> World::LoadBuiltSceneAsync(const std::string& name, SceneDesc desc) {
    auto op = std::make_shared<LoadOperation>();
    op->sceneName_ = name;
    auto job = std::make_shared<BackgroundParse>();
    job->desc = std::move(desc);
    job->sliced = true;
    job->parsed = true;
    job->parsedOk = true;
    op->pending_ = job;
    op->progress_ = 0.7f;
    loads_.push_back(op);
    return op;
}

std::shared_ptr<LoadOperation> World::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        auto op = std::make_shared<LoadOperation>();
        op->error_ = "no scene at index " + std::to_string(buildIndex);
        op->done_ = true;
        log_.Error(op->error_);
        return op;
    }
    return LoadSceneAsync(sceneList_[buildIndex]);
}

void World::SwitchScenes() {
    std::vector<std::shared_ptr<LoadOperation>> ready;
    for (auto& op : loads_) {
        auto* job = static_cast<BackgroundParse*>(op->pending_.get());
        if (!job) continue;
        bool ok = false;
        if (job->sliced) {
            if (!job->parsed && !waitForLoads_ && op->progress_ < 0.2f) {
                op->progress_ = 0.2f;
                continue;
            }
            if (!job->parsed) {
                job->parsedOk = content_->ParseScene(op->sceneName_, job->desc, job->error);
                job->parsed = true;
                op->progress_ = 0.7f;
                if (!waitForLoads_) continue;
            }
            ok = job->parsedOk;
        } else {
            if (waitForLoads_) job->result.wait();
            if (job->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                op->progress_ = std::min(0.85f, op->progress_ + 0.05f);
                continue;
            }
            ok = job->result.get();
        }
        if (!ok) {
            op->error_ = job->error;
            log_.Error(job->error);
            op->done_ = true;
            op->pending_.reset();
            continue;
        }
        op->progress_ = 0.9f;
        ready.push_back(op);
    }
    // The latest finished load wins; loads that finished with it are overtaken.
    for (size_t i = 0; i < ready.size(); ++i) {
        auto& op = ready[i];
        if (i + 1 == ready.size()) {
            auto* job = static_cast<BackgroundParse*>(op->pending_.get());
            std::string err;
            if (!ActivateScene(op->sceneName_, job->desc, &err)) {
                op->error_ = err;
                log_.Error(err);
            }
        }
        op->progress_ = 1;
        op->done_ = true;
        op->pending_.reset();
    }
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(),
                                [](const std::shared_ptr<LoadOperation>& op) { return op->done_; }),
                 loads_.end());
}

int World::SubscribeSceneLoaded(SceneLoadedHandler handler) {
    int token = nextToken_++;
    sceneLoaded_.push_back({token, std::move(handler)});
    return token;
}

void World::UnsubscribeSceneLoaded(int token) {
    sceneLoaded_.erase(std::remove_if(sceneLoaded_.begin(), sceneLoaded_.end(),
                                      [token](const Subscription& s) { return s.token == token; }),
                       sceneLoaded_.end());
}

void World::NotifySceneLoaded() {
    auto subs = sceneLoaded_;
    for (auto& s : subs) {
        bool still = std::any_of(sceneLoaded_.begin(), sceneLoaded_.end(),
                                 [&](const Subscription& x) { return x.token == s.token; });
        if (still) s.handler(activeScene_);
    }
}

// ---------------------------------------------------------------- physics and cameras

bool World::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) const {
    bool found = false;
    float best = maxDistance;
    for (Behaviour* b : behaviours_) {
        auto* box = dynamic_cast<BoxCollider*>(b);
        if (!box || !box->IsActiveAndEnabled()) continue;
        int layer = box->GetNode().layer;
        if (((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) continue;
        float t;
        if (box->Intersect(ray, t) && t <= best) {
            best = t;
            hit.node = &box->GetNode();
            hit.point = ray.origin + ray.direction * t;
            hit.distance = t;
            found = true;
        }
    }
    return found;
}

Camera* World::MainCamera() const {
    Camera* first = nullptr;
    for (Behaviour* b : behaviours_) {
        auto* cam = dynamic_cast<Camera*>(b);
        if (!cam || !cam->IsActiveAndEnabled()) continue;
        if (cam->isMain) return cam;
        if (!first) first = cam;
    }
    return first;
}

}  // namespace ember
