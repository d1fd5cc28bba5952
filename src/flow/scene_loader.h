// The behaviour on the loading screen's root: shows one piece of loading art picked at random,
// drives the progress slider and loads a scene in the background by name, by build index or as
// the next entry of the scene list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace ember {

class SceneLoader : public Behaviour {
public:
    Ref<UISlider> myLoadingSlider;
    float myProgress = 0;  // 0..1, as the platform reports it
    bool mySceneIsLoading = false;
    std::vector<Sprite> myLoadingScreenArt;
    Ref<UIImage> myBackgroundImage;

    void LoadSceneWithName(std::string aSceneToLoad);
    void LoadSceneWithIndex(int aSceneToLoad);
    void LoadNextLevel();

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<SceneLoader>& k);

private:
    Routine LoadSceneName(std::string aSceneToLoad);
    Routine LoadSceneIndex(int aSceneToLoad);
    // Starts a load (unless one is under way on this loader) and follows it until it is done.
    Routine FollowLoad(std::function<std::shared_ptr<LoadOperation>()> aStart, bool aTrackProgress);
};

}  // namespace ember
