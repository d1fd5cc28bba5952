/*
 * Runs scene loads as routines: a public call starts one, FollowLoad checks it once a frame and
 * Frame copies the progress to the slider. mySceneIsLoading guards them all, so a request made
 * during a load is dropped, not queued.
 */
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
    // With five scenes, index 3 goes on to 4, while index 4 gives 5, past the end, and leads to
    // the main menu.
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
    // With no art count is 0, so no pick passes and the image keeps its sprite.
    if (myBackgroundImage && pick >= 0 && pick < count)
        myBackgroundImage->sprite = myLoadingScreenArt[pick];
}

void SceneLoader::Frame() {
    if (myLoadingSlider) myLoadingSlider->value = myProgress;
}

Routine SceneLoader::LoadSceneName(std::string aSceneToLoad) {
    // This function is no coroutine itself and its parameter ends on return, so the lambda keeps
    // its own copy of the name for FollowLoad.
    return FollowLoad([this, aSceneToLoad] { return GetWorld().LoadSceneAsync(aSceneToLoad); },
                      true);
}

// A load by index leaves the slider where it is.
Routine SceneLoader::LoadSceneIndex(int aSceneToLoad) {
    return FollowLoad([this, aSceneToLoad] { return GetWorld().LoadSceneAsync(aSceneToLoad); },
                      false);
}

Routine SceneLoader::FollowLoad(std::function<std::shared_ptr<LoadOperation>()> aStart,
                                bool aTrackProgress) {
    if (mySceneIsLoading) co_return;
    mySceneIsLoading = true;
    auto load = aStart();
    for (;;) {
        // A null operation counts as finished, which frees the flag; otherwise this loader would
        // refuse every later request.
        if (!load || load->IsDone()) {
            mySceneIsLoading = false;
            co_return;
        }
        // Read only after the done test, so the slider keeps the last value seen before
        // completion.
        if (aTrackProgress) myProgress = load->Progress();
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
