#include "flow/scene_loader.h"

#include "platform/node.h"
#include "platform/world.h"

namespace ember {

void SceneLoader::LoadSceneWithName(std::string aSceneToLoad) {
    if (mySceneIsLoading) return;
    StartRoutine(LoadSceneName(std::move(aSceneToLoad)));
}

void SceneLoader::LoadSceneWithIndex(int aSceneToLoad) {
    if (mySceneIsLoading) return;
    StartRoutine(LoadSceneIndex(aSceneToLoad));
}

void SceneLoader::LoadNextLevel() {
    if (mySceneIsLoading) return;
    int next = GetWorld().ActiveSceneIndex() + 1;
    if (next < GetWorld().SceneCount()) {
        StartRoutine(LoadSceneIndex(next));
    } else {
        LoadSceneWithName("MainMenu");
    }
}

void SceneLoader::FirstFrame() {
    myLoadingSlider = GetNode().GetBehaviourInChildren<UISlider>();
    if (myLoadingSlider) myLoadingSlider->value = 0;
    // The last piece of art is never drawn: the range's top is left out.
    int count = static_cast<int>(myLoadingScreenArt.size());
    int pick = GetWorld().Rng().Range(0, count - 1);
    if (myBackgroundImage && pick >= 0 && pick < count)
        myBackgroundImage->sprite = myLoadingScreenArt[pick];
}

void SceneLoader::Frame() {
    if (myLoadingSlider) myLoadingSlider->value = myProgress;
}

Routine SceneLoader::LoadSceneName(std::string aSceneToLoad) {
    if (mySceneIsLoading) co_return;
    mySceneIsLoading = true;
    auto load = GetWorld().LoadSceneAsync(aSceneToLoad);
    for (;;) {
        if (!load || load->IsDone()) {
            mySceneIsLoading = false;
            co_return;
        }
        myProgress = load->Progress();
        co_await NextFrame();
    }
}

Routine SceneLoader::LoadSceneIndex(int aSceneToLoad) {
    if (mySceneIsLoading) co_return;
    mySceneIsLoading = true;
    auto load = GetWorld().LoadSceneAsync(aSceneToLoad);
    for (;;) {
        if (!load || load->IsDone()) {
            mySceneIsLoading = false;
            co_return;
        }
        co_await NextFrame();
    }
}

void SceneLoader::Describe(Kind<SceneLoader>& k) {
    k.Field("myLoadingScreenArt", &SceneLoader::myLoadingScreenArt);
    k.Field("myBackgroundImage", &SceneLoader::myBackgroundImage);
    k.Operation("LoadSceneWithName", &SceneLoader::LoadSceneWithName);
    k.Operation("LoadSceneWithIndex", &SceneLoader::LoadSceneWithIndex);
    k.Operation("LoadNextLevel", &SceneLoader::LoadNextLevel);
}
EMBER_REGISTER_KIND(SceneLoader);

}  // namespace ember
