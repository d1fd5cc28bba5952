// The staged introduction before the first level: text panels shown one at a time while spot
// lights fade in and cross-fade from spot to spot, a table slides by animation, and a tap moves on
// once a step is done. The end records the tutorial as played and loads the first level.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace ember {

class Node;
class Light;
class Animator;

class TutorialScript : public Behaviour {
public:
    std::vector<Ref<Light>> mySpotLights;  // 0..3 used
    Ref<Animator> myTableSlideAnimation;
    std::vector<Ref<Node>> myTutorialText;  // 0..6 used
    Ref<Node> myContinueText;
    float targetIntensity = 30;
    bool myIsStepDone = false;
    int32_t myCurrentSpot = 0;
    int32_t myCurrentTutorialText = 0;
    float myLerp = 0;
    float myLerpMultiplier = 0.5f;  // a movement takes 2 seconds
    int32_t myCurrentStep = 0;

    void PlayTutorialStep(int aStep);
    void ShowNextTutorialText();
    void PlayTableSlideAnimation();
    void StartLoading();

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<TutorialScript>& k);

private:
    Routine WaitFor(float aWaitForSeconds);
    Routine load();
    bool IsPressed() const;
    float Intensity(int k) const;
    void SetIntensity(int k, float value);
};

}  // namespace ember
