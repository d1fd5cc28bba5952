// Scenes by name from the scene list: at once, or parsed in the background (in slices where there
// are no threads) and switched in at a frame's safe point; then the scene-loaded notification.
#include <algorithm>
#include <future>

#include "platform/content.h"
#include "platform/node.h"
#include "platform/world.h"

namespace ember {

// Finds scenes by their place in the scene list and replaces the running one. LoadScene parses and
// activates at once, unless a frame is in progress, when it queues the load. LoadSceneAsync queues
// a LoadOperation whose parse runs on a thread or inside SwitchScenes. SwitchScenes moves the
// queued loads forward and activates at most one per call. Both routes end in ActivateScene, which
// builds the new tree before it destroys the old one and then notifies subscribers.
int World::SceneIndex(const std::string& name) const {
    for (size_t i = 0; i < sceneList_.size(); ++i)
        if (sceneList_[i] == name) return static_cast<int>(i);
    return -1;
}

int World::ActiveSceneIndex() const { return SceneIndex(activeScene_); }

// True inside a step means only that the file parsed and the load is queued. The description is
// dropped and parsed again later, and a build failure then goes to the log, not to this caller.
bool World::LoadScene(const std::string& name, std::string& error) {
    std::string err;
    SceneDesc desc;
    if (SceneIndex(name) < 0) {
        err = "scene \"" + name + "\" is not in the scene list";
    } else if (content_->ParseScene(name, desc, err)) {
        if (inStep_) {  // never switch under a walking frame: finish it first
            LoadSceneAsync(name);
            return true;
        }
        if (ActivateScene(name, desc, err)) return true;
    }
    error = err;
    return false;
}

bool World::LoadScene(const std::string& name) {
    std::string error;
    if (LoadScene(name, error)) return true;
    log_.Error(error);
    return false;
}

// Building comes first, so on failure the current scene stays as it was. Roots marked
// keptAcrossLoads_ survive the switch.
bool World::ActivateScene(const std::string& name, const SceneDesc& desc, std::string& error) {
    std::vector<std::unique_ptr<Node>> roots;
    std::string err;
    if (!content_->BuildScene(desc, roots, err)) {
        error = err;
        return false;
    }
    std::vector<Node*> old;
    for (auto& r : roots_)
        if (!r->keptAcrossLoads_) old.push_back(r.get());
    DestroyAllNow(old);
    ++sceneId_;
    activeScene_ = name;
    // Every root is adopted before the first is woken, so code that runs on waking finds the whole
    // scene in place.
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

// Never returns null: an unknown scene gives an operation that is already done and carries the
// error.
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
    // The task can use a raw pointer because the job's future waits for the task when it is
    // destroyed.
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

// Goes through loads_ in the order they were requested. Unless waitForLoads_ is set, it does not
// block on unfinished parses.
void World::SwitchScenes() {
    std::vector<std::shared_ptr<LoadOperation>> ready;
    for (auto& op : loads_) {
        auto* job = static_cast<BackgroundParse*>(op->pending_.get());
        if (!job) continue;
        bool ok = false;
        if (job->sliced) {
            // A sliced load takes three passes: the first only sets 0.2, the second parses and
            // sets 0.7, the third activates. With waitForLoads_ all of it happens in one.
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
                // Not measured progress: it creeps from 0.1 by 0.05 a pass and stops at 0.85 until
                // the parse ends.
                op->progress_ = std::min(0.85f, op->progress_ + 0.05f);
                continue;
            }
            // A future's result can be taken only once. That holds because the operation is
            // finished and removed within this pass.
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
        // If A and then B were requested and both are ready, only B is activated, and A ends as
        // done with no error. If B fails to build, A is not tried instead.
        if (i + 1 == ready.size()) {
            auto* job = static_cast<BackgroundParse*>(op->pending_.get());
            std::string err;
            if (!ActivateScene(op->sceneName_, job->desc, err)) {
                op->error_ = err;
                log_.Error(err);
            }
        }
        op->progress_ = 1;
        op->done_ = true;
        op->pending_.reset();
    }
    // Activation may run code that queues another load. That lands in loads_ while only ready is
    // being walked, and stays for the next pass because it is not done.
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
    // Handlers may subscribe or unsubscribe while they run, so a copy is walked. The check against
    // the live list skips those removed meanwhile, and new ones wait for the next load.
    auto subs = sceneLoaded_;
    for (auto& s : subs) {
        bool still = std::any_of(sceneLoaded_.begin(), sceneLoaded_.end(),
                                 [&](const Subscription& x) { return x.token == s.token; });
        if (still) s.handler(activeScene_);
    }
}

}  // namespace ember
