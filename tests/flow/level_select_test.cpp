/*
 * Checks the level-selection page: which buttons it makes, what each shows from saved progress and
 * from the level's scene, and what a click loads. The fixture creates a content folder and a world
 * over it, and registers small templates. OpenPage then builds the page in code and steps one
 * frame, after which the tests read the finished buttons. Saved values and scene files therefore
 * have to be in place before OpenPage, or the button has to be filled again through Init. The
 * chapter test builds its own world and page, and the text helpers are checked without either.
 */
#include <gtest/gtest.h>

#include "progress/progress_keys.h"

#include "fire/bonus_icon_script.h"
#include "flow/level_facts.h"
#include "flow/level_goals.h"
#include "flow/level_result.h"
#include "flow/level_select.h"
#include "flow/level_selection_button.h"
#include "flow/scene_loader.h"
#include "flow/ui_manager.h"
#include "flow_content.h"
#include "platform/content.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"

using namespace ember;
using ember::testing_flow::FlowContent;

namespace {

// One step of this length is what the tests give a page to fill itself or a click to take effect.
constexpr float kFrame = 1 / 60.f;

ComponentDesc Kind(const std::string& kind, Value::Record fields = {}) { return {kind, std::move(fields)}; }

// A level scene with `n` bonus tiles: half written out, half copies of a bonus-tile template, and
// one copy whose entry switches the bonus off (it does not count).
std::string BonusScene(int n) {
    std::string nodes = R"({"name": "Plain", "template": "test/bonus_tile", "components": [{"kind": "Tile", "myIsBonusTile": false}]})";
    // With n = 3 the loop adds Copy, Own, Copy. Together with Plain the board holds four tiles, of
    // which three count.
    for (int i = 0; i < n; ++i) {
        // Plain is already in the list, so every tile added here needs a comma before it, and n =
        // 0 still gives valid JSON.
        nodes += ",";
        nodes += i % 2 ? R"({"name": "Own", "components": [{"kind": "Tile", "myIsBonusTile": true}]})"
                       : R"({"name": "Copy", "template": "test/bonus_tile"})";
    }
    return R"({"nodes": [{"name": "Board", "children": [)" + nodes + "]}]}";
}

// The level-selection page of a menu made in code, over a scene list of two levels, with button
// and icon templates shaped like the game's.
class LevelSelectTest : public ::testing::Test {
protected:
    LevelSelectTest()
        : content({"MainMenu", "Tutorial", "Level01_4x4Easy", "Level02_5x5Hard"}), world(content.Dir()) {
        // The click test steps a single frame and then expects the new scene to be active, so the
        // world is told to wait for its loads.
        world.SetWaitForLoads(true);
        NodeDesc taken;
        taken.name = "Taken";
        taken.active = false;
        NodeDesc icon;
        icon.name = "Bonus Icon";
        // References are written as names: "Taken" becomes the child node of that name once the
        // icon exists. That child starts inactive, so a fresh icon reads as not taken.
        icon.components = {Kind("UIRect"), Kind("BonusIconScript", {{"myBonusTaken", Value("Taken")}})};
        icon.children = {taken};
        world.Content().AddTemplate("test/icon", icon);
        NodeDesc label;
        label.name = "Label";
        // The green of 0.8 tells the template's colour from the white of a won level, whose green
        // is 1.
        label.components = {Kind("UIRect"), Kind("UIText", {{"color", Value::List{1, 0.8, 0.5, 1}}})};
        NodeDesc panel;
        panel.name = "Icons";
        panel.components = {Kind("UIRect")};
        NodeDesc parMark;
        parMark.name = "Par Mark";
        parMark.active = false;
        NodeDesc button;
        button.name = "Level Button";
        button.components = {Kind("UIRect"), Kind("UIImage", {{"sprite", Value("button")}}),
                             Kind("LevelSelectionButton", {{"myCoalSprite", Value("coal")},
                                                           {"myBonusIconPrefab", Value("test/icon")},
                                                           {"myBonusIconPanel", Value("Icons")},
                                                           {"myParMark", Value("Par Mark")}})};
        // The children are copied into the button here, so each description has to be complete
        // before this line.
        button.children = {label, panel, parMark};
        world.Content().AddTemplate("test/button", button);
        NodeDesc loading;
        loading.name = "Loading";
        loading.components = {Kind("UIRect"), Kind("SceneLoader")};
        world.Content().AddTemplate("test/loading", loading);
        NodeDesc bonusTile;
        bonusTile.name = "Bonus Tile";
        bonusTile.components = {Kind("Tile", {{"myIsBonusTile", Value(true)}})};
        world.Content().AddTemplate("test/bonus_tile", bonusTile);
    }
    // Replaces the scene file of level 01. Call it before OpenPage, because the icons are made
    // while the page fills.
    void LevelHasBonusTiles(int n) { content.Write("scenes/Level01_4x4Easy.scene", BonusScene(n)); }
    void OpenPage() {
        std::string err;
        // Loading the menu again drops the page of an earlier call, so one test can open several
        // pages in turn.
        ASSERT_TRUE(world.LoadScene("MainMenu", err)) << err;
        Node* canvas = world.CreateNode("Canvas");
        canvas->AddBehaviour<UIRoot>();
        auto* ui = canvas->AddBehaviour<UIManager>();
        ui->myMenuButtons = canvas->AddChild("Main Buttons");
        ASSERT_TRUE(world.Content().GetTemplate("test/loading", ui->myLoadingScreen, err)) << err;
        Node* page = canvas->AddChild("Level Select");
        auto* select = page->AddBehaviour<LevelSelect>();
        select->myContent = page->AddChild("Content");
        ASSERT_TRUE(world.Content().GetTemplate("test/button", select->myMenuButtonPrefab, err)) << err;
        // The page makes its buttons during this step, so its content node and button template
        // must be set by now.
        world.Step(kFrame);
        // Children stand in scene-list order, so buttons[0] is level 01 and buttons[1] is level
        // 02. The vector is appended to, not replaced: a test that opens a second page clears it
        // first.
        Node* content = select->myContent.Get();
        for (int i = 0; i < content->ChildCount(); ++i)
            buttons.push_back(content->Child(i)->GetBehaviour<LevelSelectionButton>());
    }
    // Counts the icons whose taken child is switched on, which is how an icon shows a collected
    // flask.
    int Taken(const LevelSelectionButton& b) const {
        int n = 0;
        for (const auto& icon : b.myBonusIcons)
            if (icon->GetBehaviour<BonusIconScript>()->myBonusTaken->ActiveSelf()) ++n;
        return n;
    }
    PreferenceStore& Prefs() { return world.Prefs(); }

    // Must stay declared before the world, which is constructed from this folder's path; members
    // are initialised in declaration order.
    FlowContent content;
    World world;
    // Not owned: the behaviours belong to the nodes of the open page and go with it when another
    // scene loads.
    std::vector<LevelSelectionButton*> buttons;
};

TEST_F(LevelSelectTest, OneButtonPerLevelInListOrderWithItsDisplayName) {
    OpenPage();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->mySceneName, "Level01_4x4Easy");
    EXPECT_EQ(buttons[0]->myText->text, "Level 01");
    EXPECT_EQ(buttons[1]->mySceneName, "Level02_5x5Hard");
    EXPECT_EQ(buttons[1]->myText->text, "Level 02");
    EXPECT_EQ(buttons[0]->myTitleText.Get(), nullptr);  // the test template has no title label
    EXPECT_TRUE(buttons[0]->myBonusIcons.empty());      // its scene holds no bonus tile
}

// The flasks are counted in the level's scene, so a level never opened shows them; a scene that
// cannot be read falls back to the count the level stored at its start.
TEST_F(LevelSelectTest, ShowsTheFlasksOfALevelNeverOpenedCountedInItsScene) {
    // Level 01 has no stored count, so its 3 can come only from the scene. Level 02's scene cannot
    // be parsed, so its 2 can come only from the store.
    LevelHasBonusTiles(3);
    content.Write("scenes/Level02_5x5Hard.scene", "{ not json");
    Prefs().SetInt("Level02_5x5Hardnumberofbonuses", 2);
    OpenPage();
    EXPECT_EQ(buttons[0]->myBonusIcons.size(), 3u);
    EXPECT_EQ(buttons[1]->myBonusIcons.size(), 2u);
}

// Only the first underscore separates the number from the title; a later one reads as a single
// space, as in "Two Stools". Digits stay joined to a lower-case letter, so "4x4Easy" splits just
// before the E. A name without an underscore has no title.
TEST(LevelTitle, IsTheSceneNameAfterItsUnderscoreInWords) {
    EXPECT_EQ(LevelTitle("Level02_FirstSlide"), "First Slide");
    EXPECT_EQ(LevelTitle("Level01_4x4Easy"), "4x4 Easy");
    EXPECT_EQ(LevelTitle("Level16_TheLongWayRound"), "The Long Way Round");
    EXPECT_EQ(LevelTitle("Level03_Two_Stools"), "Two Stools");
    EXPECT_EQ(LevelTitle("Tutorial"), "");
}

// A stored bonus count alone does not make a level won. The key that is the bare scene name is
// missing here, so sprite and text colour stay as the template has them.
TEST_F(LevelSelectTest, StartedButUnwonShowsItsIconsUntakenInTheTemplatesLook) {
    LevelHasBonusTiles(3);
    Prefs().SetInt("Level01_4x4Easynumberofbonuses", 3);
    OpenPage();
    const LevelSelectionButton& b = *buttons[0];
    ASSERT_EQ(b.myBonusIcons.size(), 3u);
    EXPECT_EQ(Taken(b), 0);
    EXPECT_EQ(b.myButtonImage->sprite.name, "button");
    EXPECT_FLOAT_EQ(b.myText->color.g, 0.8f);
}

// Counts from a file changed from outside (the stored count stands in when the level cannot be
// read), or a level with more flasks than a button holds: at most one row of icons.
TEST_F(LevelSelectTest, HugeCountsShowTheMostIconsAButtonCanHold) {
    for (int32_t count : {1000000, INT32_MAX, -5}) {
        SCOPED_TRACE(count);
        buttons.clear();
        content.Write("scenes/Level01_4x4Easy.scene", "{ not json");
        Prefs().SetInt("Level01_4x4Easy", 1);
        Prefs().SetInt("Level01_4x4Easynumberofbonuses", count);
        Prefs().SetInt("Level01_4x4Easybonus", INT32_MAX);
        OpenPage();
        const LevelSelectionButton& b = *buttons[0];
        // A negative count gives no icons, and both huge ones are cut to kMaxBonusTiles. The
        // stored total of INT32_MAX then marks every icon that exists as taken.
        size_t want = count < 0 ? 0 : static_cast<size_t>(progress_keys::kMaxBonusTiles);
        EXPECT_EQ(b.myBonusIcons.size(), want);
        EXPECT_EQ(Taken(b), static_cast<int>(want));
    }
    buttons.clear();
    // The stored count is still -5 from the last round, so a full row here can come only from
    // counting the rewritten scene.
    LevelHasBonusTiles(progress_keys::kMaxBonusTiles + 4);
    OpenPage();
    EXPECT_EQ(buttons[0]->myBonusIcons.size(), static_cast<size_t>(progress_keys::kMaxBonusTiles));
}

// One won level: flasks in its scene, the stored bonus total, and the icons expected to show as
// taken, which is the smaller of the two. A total of 7 over 2 icons gives 2.
struct WonCase {
    int icons, total, taken;
};

class LevelSelectWon : public LevelSelectTest, public ::testing::WithParamInterface<WonCase> {};

TEST_P(LevelSelectWon, ShowsCoalWhiteTextAndTakenIconsUpToTheLastIcon) {
    Prefs().SetInt("Level01_4x4Easy", 1);
    LevelHasBonusTiles(GetParam().icons);
    Prefs().SetInt("Level01_4x4Easynumberofbonuses", GetParam().icons);
    Prefs().SetInt("Level01_4x4Easybonus", GetParam().total);
    OpenPage();
    LevelSelectionButton& b = *buttons[0];
    EXPECT_EQ(b.myButtonImage->sprite.name, "coal");
    EXPECT_EQ(b.myText->color, (Rgba{1, 1, 1, 1}));
    EXPECT_EQ(b.myBonusIcons.size(), static_cast<size_t>(GetParam().icons));
    EXPECT_EQ(Taken(b), GetParam().taken);
    // A second fill adds no icons.
    b.Init("Level01_4x4Easy");
    EXPECT_EQ(b.myBonusIcons.size(), static_cast<size_t>(GetParam().icons));
}

// A total above the icon count (it grows with every win) stops at the last icon.
INSTANTIATE_TEST_SUITE_P(Totals, LevelSelectWon,
                         ::testing::Values(WonCase{3, 2, 2}, WonCase{2, 2, 2}, WonCase{2, 7, 2},
                                           WonCase{0, 4, 0}));

// The par mark: only for a best result within par; an old file without the keys and a damaged
// best (fewer slides than par) show none.
TEST_F(LevelSelectTest, ParMarkShowsOnlyAWinWithinPar) {
    struct Case {
        const char* what;
        int slides, par;  // slides < 0: no best result stored
        bool marked;
    };
    // The order matters: the stored keys stay from case to case, so the one without keys comes
    // first. Marked and unmarked cases alternate on the same button, so Init has to hide the mark
    // as well as show it. Two slides against a par of 4 count as within par, while zero slides are
    // no valid result.
    const Case cases[] = {
        {"old file", -1, 0, false}, {"within par", 4, 4, true}, {"over par", 6, 4, false},
        {"under par", 2, 4, true}, {"damaged", 0, 4, false},
    };
    Prefs().SetInt("Level02_5x5Hard", 1);
    OpenPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.slides >= 0) {
            Prefs().SetInt("Level02_5x5Hardbestslides", c.slides);
            Prefs().SetInt("Level02_5x5Hardbestpar", c.par);
        }
        // Init reads the saved values again, so the button follows the changed keys without a new
        // page.
        buttons[1]->Init("Level02_5x5Hard");
        EXPECT_EQ(buttons[1]->myParMark->ActiveSelf(), c.marked);
        // The existing marks keep their meaning.
        EXPECT_EQ(buttons[1]->myButtonImage->sprite.name, "coal");
    }
}

TEST_F(LevelSelectTest, ClickLoadsExactlyItsSceneBehindALoadingScreen) {
    OpenPage();
    buttons[1]->OnClick();
    world.Step(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), "Level02_5x5Hard");
}

// The folder, however deep, and the extension are both dropped.
TEST(LevelSelectNames, ScenePathsAndShortNames) {
    EXPECT_EQ(LevelSelect::SceneNameOfPath("scenes/Level01_4x4Easy.scene"), "Level01_4x4Easy");
    EXPECT_EQ(LevelSelect::SceneNameOfPath("a/b/MainMenu.scene"), "MainMenu");
}

}  // namespace

namespace {

// Three levels in two chapters: the page opens on the chapter of the level last played, shows
// only its levels with how far the player is in it, and the arrows page between chapters.
TEST(LevelSelectChapters, PagesByChapterWithProgressAndOpensWhereThePlayerLeftOff) {
    FlowContent content({"MainMenu", "Tutorial", "Level01_A", "Level02_B", "Level03_C"});
    // Each line gives the level a chapter starts at and its name. First holds levels 1 and 2,
    // because Second begins at 3.
    content.Write("chapters.list", "# test\n1 First\n3 Second\n");
    content.Write("scenes/Level03_C.scene",
                  R"({"nodes": [{"name": "Par", "components": [{"kind": "LevelPar", "myPar": 4}]},
                                {"name": "Tile", "components": [{"kind": "Tile", "myIsBonusTile": true}]}]})");
    World world(content.Dir());
    // Progress is stored before the page's first step, since the last level played decides which
    // chapter opens.
    world.Prefs().SetString(progress_keys::kLastLevel, "Level03_C");
    world.Prefs().SetInt("Level03_C", 1);
    world.Prefs().SetInt("Level03_Cbonus", 1);
    LevelResult best;
    best.slides = 4;
    best.par = 4;
    RecordResult(world.Prefs(), "Level03_C", best);
    std::string err;
    ASSERT_TRUE(world.LoadScene("MainMenu", err)) << err;
    NodeDesc button;
    button.name = "Level Button";
    // This button has no label, icon panel or par mark, so the page has to fill it with just the
    // best-result text.
    button.components = {Kind("UIRect"), Kind("LevelSelectionButton", {{"myBestText", Value("Best")}})};
    NodeDesc best_;
    best_.name = "Best";
    best_.components = {Kind("UIRect"), Kind("UIText")};
    button.children = {best_};
    world.Content().AddTemplate("test/button", button);
    Node* page = world.CreateNode("Level Select");
    auto* select = page->AddBehaviour<LevelSelect>();
    select->myContent = page->AddChild("Content");
    select->myChapterTitle = page->AddChild("Title")->AddBehaviour<UIText>();
    select->myChapterProgress = page->AddChild("Progress")->AddBehaviour<UIText>();
    select->myPreviousChapter = page->AddChild("Previous")->AddBehaviour<UIButton>();
    select->myNextChapter = page->AddChild("Next")->AddBehaviour<UIButton>();
    ASSERT_TRUE(world.Content().GetTemplate("test/button", select->myMenuButtonPrefab, err)) << err;
    world.Step(kFrame);
    Node* list = select->myContent.Get();
    // Levels of other chapters keep their buttons but are inactive, so only active children count
    // as shown.
    auto shown = [&] {
        std::string names;
        for (int i = 0; i < list->ChildCount(); ++i)
            if (list->Child(i)->ActiveSelf())
                names += list->Child(i)->GetBehaviour<LevelSelectionButton>()->mySceneName + " ";
        return names;
    };
    EXPECT_EQ(select->ChapterCount(), 2);
    EXPECT_EQ(shown(), "Level03_C ");
    EXPECT_EQ(select->myChapterTitle->text, "Second");
    // Level 03 is won with 4 slides at par 4 and its one flask taken, so each figure is 1. The
    // escapes are the UTF-8 bytes of a middle dot; the space after them also ends the hex escape,
    // which would otherwise take in a following digit.
    EXPECT_EQ(select->myChapterProgress->text, "1/1 won \xC2\xB7 1 in par \xC2\xB7 1/1 flasks");
    // Index 2 counts the hidden buttons of the first chapter too.
    EXPECT_EQ(list->Child(2)->FindChild("Best")->GetBehaviour<UIText>()->text, "best 4 \xC2\xB7 par 4");
    EXPECT_FALSE(select->myNextChapter->interactable);
    select->PreviousChapter();
    EXPECT_EQ(shown(), "Level01_A Level02_B ");
    // Neither scene of this chapter has a flask, so that part of the line is left out.
    EXPECT_EQ(select->myChapterProgress->text, "0/2 won \xC2\xB7 0 in par");
    EXPECT_FALSE(select->myPreviousChapter->interactable);
    EXPECT_TRUE(select->myNextChapter->interactable);
    select->PreviousChapter();  // no chapter before the first
    EXPECT_EQ(select->ShownChapter(), 0);
}

}  // namespace

// Zero stands for a missing value: its half is dropped along with the dot, and two zeros give an
// empty text.
TEST(LevelGoalsText, BestBesideParAsNumbers) {
    EXPECT_EQ(BestAndParText(5, 3), "best 5 \xC2\xB7 par 3");
    EXPECT_EQ(BestAndParText(0, 3), "par 3");
    EXPECT_EQ(BestAndParText(7, 0), "best 7");
    EXPECT_EQ(BestAndParText(0, 0), "");
}
