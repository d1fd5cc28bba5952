/*
 * A step machine driven by Frame: myCurrentStep names the step, PlayTutorialStep sets up its spot
 * light and text, and myLerp times the fade. A press moves on once myIsStepDone is set and the
 * table's animation has played through. Fades end the early steps, while a release ends steps 4 to
 * 7. Step 8 records the tutorial as played and starts the load.
 */
#include "flow/tutorial_script.h"

#include "platform/animator.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/world.h"

namespace ember {

void TutorialScript::PlayTutorialStep(int aStep) {
    myIsStepDone = false;
    switch (aStep) {
        // Step 0 changes no text; step 1 is the first to call ShowNextTutorialText, which hides
        // panel 0 and shows panel 1.
        case 0:
            myCurrentSpot = 0;
            break;
        case 1:
            myCurrentSpot = 1;
            ShowNextTutorialText();
            break;
        case 2:
            myCurrentSpot = 2;
            ShowNextTutorialText();
            StartRoutine(WaitFor(2));
            break;
        case 3:
            ShowNextTutorialText();
            myCurrentSpot = 3;
            break;
        case 4:
            ShowNextTutorialText();
            myCurrentSpot = 4;
            break;
        case 5:
        case 6:
            ShowNextTutorialText();
            break;
        case 8:
            // Stored before the load starts, so the mark is in place when the next scene runs.
            GetWorld().Prefs().SetInt("HasPlayedTutorial", 1);
            StartLoading();
            // Frame has no case for spot 5, so the lights stay as they are during the load.
            myCurrentSpot = 5;
            myLerpMultiplier = 1;
            break;
        default:
            break;
    }
}

void TutorialScript::ShowNextTutorialText() {
    auto show = [this](int i, bool on) {
        // The range check lets the counter run past the last panel: the old text is hidden and
        // nothing new is shown.
        if (i >= 0 && i < static_cast<int>(myTutorialText.size()) && myTutorialText[i])
            myTutorialText[i]->SetActive(on);
    };
    show(myCurrentTutorialText, false);
    ++myCurrentTutorialText;
    show(myCurrentTutorialText, true);
}

void TutorialScript::PlayTableSlideAnimation() { StartRoutine(WaitFor(2)); }

void TutorialScript::StartLoading() { StartRoutine(load()); }

Routine TutorialScript::WaitFor(float aWaitForSeconds) {
    myIsStepDone = false;
    // The wait is used twice: with 2, the slide begins after two seconds and this routine sets the
    // flag after four.
    co_await WaitSeconds(aWaitForSeconds);
    if (myTableSlideAnimation) myTableSlideAnimation->Play("TableSlideAnimator");
    co_await WaitSeconds(aWaitForSeconds);
    myIsStepDone = true;
}

Routine TutorialScript::load() {
    auto op = GetWorld().LoadSceneAsync("Level01_4x4Easy");
    co_await WaitForLoad(op);
}

void TutorialScript::FirstFrame() {
    myLerp = 0;
    PlayTutorialStep(myCurrentStep);
}

bool TutorialScript::IsPressed() const {
    const InputState& in = GetWorld().Input();
    return in.TouchCount() > 0 || in.mouseHeld;
}

float TutorialScript::Intensity(int k) const {
    // A missing light reads as 0 and SetIntensity ignores it, so a short list of lights needs no
    // checks in Frame.
    if (k < 0 || k >= static_cast<int>(mySpotLights.size()) || !mySpotLights[k]) return 0;
    return mySpotLights[k]->intensity;
}

void TutorialScript::SetIntensity(int k, float value) {
    if (k < 0 || k >= static_cast<int>(mySpotLights.size()) || !mySpotLights[k]) return;
    mySpotLights[k]->intensity = value;
}

void TutorialScript::Frame() {
    const InputState& in = GetWorld().Input();
    bool released = in.TouchCount() == 0 && !in.mouseHeld;
    if (myContinueText) myContinueText->SetActive(myIsStepDone);

    // Advance: only once the table's current state has played through.
    if (myIsStepDone && IsPressed()) {
        // Without an animator the time is taken as 2, which passes the test below and lets the
        // tutorial go on.
        float t = myTableSlideAnimation ? myTableSlideAnimation->GetCurrentNormalizedTime(0) : 2;
        if (t > 1) {
            // Cleared at once, so a finger held down does not run through several steps in
            // successive frames.
            myIsStepDone = false;
            ++myCurrentStep;
            PlayTutorialStep(myCurrentStep);
        }
    }

    bool stepEnd = false;
    if (myCurrentStep >= 4 && myCurrentStep <= 7 && released) {
        myIsStepDone = true;  // the later steps are done on release
        stepEnd = true;
    } else if (!myIsStepDone && myLerp < 1) {
        // At the starting multiplier of 0.5, a frame of 0.02 seconds adds 0.01, so a fade takes
        // about 100 frames, or two seconds.
        myLerp += GetTime().deltaTime * myLerpMultiplier;
    } else {
        stepEnd = true;
    }
    if (stepEnd) {
        myLerp = 0;
        if (myCurrentStep < 4 || in.TouchCount() == 0 || !in.mouseHeld) myIsStepDone = true;
        // Step 6 leads to 7 without a press. Step 7 sets up nothing; the next press after its
        // release reaches step 8.
        if (myCurrentStep == 6) {
            myCurrentStep = 7;
            PlayTutorialStep(7);
        }
    }

    const float I = targetIntensity;
    switch (myCurrentSpot) {
        case 0:
            // The test stops the fade at full strength. Without it, the reset of myLerp to 0 above
            // would turn the light dark again.
            if (Intensity(0) < I) SetIntensity(0, Lerp(0.0f, I, myLerp));
            break;
        case 1:
        case 2:
        case 3:
            if (Intensity(myCurrentSpot) < I) {
                // The previous light dims as the current one brightens: at target 30 and myLerp
                // 0.25 they stand at 22.5 and 7.5.
                SetIntensity(myCurrentSpot - 1, Lerp(I, 0.0f, myLerp));
                SetIntensity(myCurrentSpot, Lerp(0.0f, I, myLerp));
            }
            break;
        case 4:
            if (Intensity(3) > 0) SetIntensity(3, Lerp(I, 0.0f, myLerp));
            break;
        default:
            break;
    }
}

void TutorialScript::Describe(Kind<TutorialScript>& k) {
    k.Field("mySpotLights", &TutorialScript::mySpotLights);
    k.Field("myTableSlideAnimation", &TutorialScript::myTableSlideAnimation);
    k.Field("myTutorialText", &TutorialScript::myTutorialText);
    k.Field("myContinueText", &TutorialScript::myContinueText);
    k.Field("targetIntensity", &TutorialScript::targetIntensity);
    k.Operation("PlayTableSlideAnimation", &TutorialScript::PlayTableSlideAnimation);
    k.Operation("StartLoading", &TutorialScript::StartLoading);
}
EMBER_REGISTER_KIND(TutorialScript);

}  // namespace ember
