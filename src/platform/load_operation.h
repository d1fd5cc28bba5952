// An asynchronous scene load: parsing runs in the background (or in slices across frames where
// there are no threads), the switch happens on the main thread at the end of a frame.
#pragma once

#include <memory>
#include <string>

namespace ember {

class LoadOperation {
public:
    float Progress() const { return progress_; }  // 0..1
    bool IsDone() const { return done_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& SceneName() const { return sceneName_; }

private:
    friend class World;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
    std::shared_ptr<void> pending_;  // the background job
};

}  // namespace ember
