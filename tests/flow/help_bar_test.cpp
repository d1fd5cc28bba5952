// The help bar's place: Undo and Redo under the thumb on the window contents' side, the bar
// mirrored for left-handed play; hidden in a scene without a board.
#include <gtest/gtest.h>

#include "flow/slide_history.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/progress_keys.h"

using namespace ember;

namespace {

float CentreX(World& w, const std::string& name) {
    Node* n = w.FindNode(name);
    EXPECT_NE(n, nullptr) << name;
    if (!n) return 0;
    ScreenRect r = n->GetBehaviour<UIRect>()->ScreenRectangle();
    return r.x + r.w / 2;
}

}  // namespace

TEST(HelpBar, UndoSitsOnTheThumbsSideAndMirrorsForLeftHandedPlay) {
    for (bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        World w(EMBERPATH_CONTENT_DIR);
        w.SetScreenSize({1280, 720});
        w.Prefs().SetInt("SettingsLeftHanded", leftHanded ? 1 : 0);
        std::string err;
        ASSERT_TRUE(w.LoadScene("Level02_FirstSlide", err)) << err;
        w.Step(1 / 60.f);
        float undo = CentreX(w, "Undo Button"), redo = CentreX(w, "Redo Button");
        float hint = CentreX(w, "Hint Button"), count = CentreX(w, "Slide Count");
        EXPECT_NEAR(count, 640, 1);  // the counter in the middle, the bar centred
        EXPECT_EQ(undo > count, !leftHanded);
        EXPECT_EQ(redo > count, !leftHanded);
        EXPECT_EQ(hint < count, !leftHanded);
    }
}

TEST(HelpBar, HiddenWhereThereIsNoBoard) {
    World w(EMBERPATH_CONTENT_DIR);
    w.SetScreenSize({1280, 720});
    std::string err;
    ASSERT_TRUE(w.LoadScene("Tutorial", err)) << err;
    w.Step(1 / 60.f);
    w.Step(1 / 60.f);
    auto bars = w.FindBehaviours<SlideHistory>(true);
    ASSERT_EQ(bars.size(), 1u) << "the tutorial has an in-game UI with a help bar";
    EXPECT_FALSE(bars[0]->GetNode().ActiveInHierarchy());
}

// The counter shows the best result beside par: a best saved or forgotten while the level is
// open shows at the next frame.
TEST(HelpBar, SlideCountFollowsTheSavedBest) {
    World w(EMBERPATH_CONTENT_DIR);
    w.SetScreenSize({1280, 720});
    std::string err;
    ASSERT_TRUE(w.LoadScene("Level02_FirstSlide", err)) << err;
    w.Step(1 / 60.f);
    auto text = [&] { return w.FindNode("Slide Count")->GetBehaviourInChildren<UIText>()->text; };
    EXPECT_EQ(text().find("best"), std::string::npos) << text();
    const std::string scene = w.ActiveSceneName();
    w.Prefs().SetInt(progress_keys::BestPar(scene), 9);
    w.Prefs().SetInt(progress_keys::BestHints(scene), 0);
    w.Prefs().SetInt(progress_keys::BestSlides(scene), 7);
    w.Step(1 / 60.f);
    EXPECT_NE(text().find("best 7"), std::string::npos) << text();
    w.Prefs().SetInt(progress_keys::BestSlides(scene), 5);
    w.Step(1 / 60.f);
    EXPECT_NE(text().find("best 5"), std::string::npos) << text();
    w.Prefs().DeleteAll();
    w.Step(1 / 60.f);
    EXPECT_EQ(text().find("best"), std::string::npos) << text();
}
