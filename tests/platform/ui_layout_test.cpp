// The UI's sizing and layout rules: pixels per CSS px from the view, the smallest canvas, the
// safe area, layout variants by the canvas's shape, mirroring, and grids that reflow.
#include <gtest/gtest.h>

#include "platform/content.h"
#include "platform/node.h"
#include "platform/ui.h"
#include "platform/ui_grid_layout.h"
#include "platform/view.h"
#include "platform/world.h"

using namespace ember;

namespace {

Value V2(float x, float y) { return Value::List{x, y}; }

ViewMetrics View(float w, float h, float ratio = 0, ViewInsets safe = {}) {
    ViewMetrics v;
    v.size = {w, h};
    v.pixelsPerCssPx = ratio;
    v.safeArea = safe;
    return v;
}

// Canvas: "Bar" 300x60 in the top-right corner; narrower than 700 units it stretches across the
// top instead. "Grid" fills the canvas and holds twelve 200x100 cells, four to a row at most.
SceneDesc LayoutScene() {
    SceneDesc s;
    s.name = "Layout";
    NodeDesc canvas;
    canvas.name = "Canvas";
    canvas.components.push_back({"UIRoot", {}});
    NodeDesc bar;
    bar.name = "Bar";
    bar.components.push_back({"UIRect",
                              {{"anchorMin", V2(1, 1)}, {"anchorMax", V2(1, 1)}, {"pivot", V2(1, 1)},
                               {"sizeDelta", V2(300, 60)}}});
    bar.components.push_back({"UIRectVariant",
                              {{"maxWidth", 700}, {"anchorMin", V2(0, 1)}, {"anchorMax", V2(1, 1)},
                               {"pivot", V2(0.5f, 1)}, {"sizeDelta", V2(-20, 80)}}});
    NodeDesc grid;
    grid.name = "Grid";
    grid.components.push_back({"UIRect", {{"anchorMin", V2(0, 0)}, {"anchorMax", V2(1, 1)}, {"sizeDelta", V2(0, 0)}}});
    grid.components.push_back({"UIGridLayout",
                               {{"cellSize", V2(200, 100)}, {"spacing", V2(0, 0)}, {"columns", 4}, {"fitCells", true}}});
    for (int i = 0; i < 12; ++i) {
        NodeDesc cell;
        cell.name = "Cell " + std::to_string(i);
        cell.components.push_back({"UIRect", {}});
        grid.children.push_back(cell);
    }
    canvas.children = {bar, grid};
    s.roots = {canvas};
    return s;
}

struct UILayoutFixture : ::testing::Test {
    World world{"/nonexistent"};
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(world.ActivateScene("Layout", LayoutScene(), err)) << err;
    }
    ScreenRect Rect(const std::string& path) {
        Node* n = world.FindNode(path);
        return n->GetBehaviour<UIRect>()->ScreenRectangle();
    }
};

}  // namespace

TEST(ViewMetrics, PixelsPerCssPxFromTheFrontendOrTheShape) {
    struct Case {
        ViewMetrics view;
        float want;
    };
    const Case cases[] = {
        {View(540, 1170), 540.0f / 390},   // a phone upright
        {View(1170, 540), 540.0f / 390},   // on its side (2.17:1)
        {View(1260, 540), 540.0f / 390},   // 21:9
        {View(1280, 720), 1},              // the desktop look
        {View(2560, 1440), 2},
        {View(1024, 768), 0.8f},           // 4:3 keeps 1280 across
        {View(768, 1024), 768.0f / 540},   // a tablet upright
        {View(1280, 720, 2.5f), 2.5f},     // the frontend knows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.view.size.x) + "x" + std::to_string(c.view.size.y));
        EXPECT_NEAR(PixelsPerCssPx(c.view), c.want, 1e-5f);
    }
    // Insets larger than the view leave an empty safe area, never a negative one.
    ViewRect safe = SafeRect(View(400, 800, 0, {300, 300, 500, 500}));
    EXPECT_GE(safe.w, 0);
    EXPECT_GE(safe.h, 0);
    safe = SafeRect(View(540, 1170, 0, {10, 20, 88, 60}));
    EXPECT_EQ(safe.x, 10);
    EXPECT_EQ(safe.y, 60);
    EXPECT_EQ(safe.w, 510);
    EXPECT_EQ(safe.h, 1022);
}

TEST_F(UILayoutFixture, ScaleKeepsTheSmallestCanvasAndTheSafeArea) {
    UIRoot* root = world.FindBehaviour<UIRoot>();
    world.SetView(View(540, 1170, 3));  // 180 CSS px across: shrunk so that 360 units fit
    EXPECT_NEAR(root->ScaleFactor(), 1.5f, 1e-5f);
    world.SetView(View(1280, 720, 0, {0, 40, 30, 0}));  // 40 off the right, 30 off the top
    ScreenRect bar = Rect("Bar");
    EXPECT_NEAR(bar.x + bar.w, 1240, 0.01f);  // the corner of the safe area
    EXPECT_NEAR(bar.y + bar.h, 690, 0.01f);
}

TEST_F(UILayoutFixture, VariantsFollowTheCanvasAndMirroringSwapsSides) {
    UIRect* bar = world.FindNode("Bar")->GetBehaviour<UIRect>();
    struct Case {
        ViewMetrics view;
        bool mirrored;
        ScreenRect want;
    };
    float s = 540.0f / 390;
    const Case cases[] = {
        {View(1280, 720), false, {980, 660, 300, 60}},
        {View(1280, 720), true, {0, 660, 300, 60}},
        {View(540, 1170), false, {10 * s, 1170 - 80 * s, 540 - 20 * s, 80 * s}},  // across the top
        {View(540, 1170), true, {10 * s, 1170 - 80 * s, 540 - 20 * s, 80 * s}},   // symmetric
        {View(1170, 540), false, {1170 - 300 * s, 540 - 60 * s, 300 * s, 60 * s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.view.size.x) + (c.mirrored ? " mirrored" : ""));
        world.SetView(c.view);
        bar->mirrored = c.mirrored;
        ScreenRect r = bar->ScreenRectangle();
        EXPECT_NEAR(r.x, c.want.x, 0.01f);
        EXPECT_NEAR(r.y, c.want.y, 0.01f);
        EXPECT_NEAR(r.w, c.want.w, 0.01f);
        EXPECT_NEAR(r.h, c.want.h, 0.01f);
    }
}

TEST_F(UILayoutFixture, FittedGridTakesTheColumnsThatKeepCellsBiggest) {
    UIGridLayout* grid = world.FindBehaviour<UIGridLayout>();
    struct Case {
        ViewMetrics view;
        int columns;   // cells in the first row
        float scale;   // of each cell
    };
    const Case cases[] = {
        {View(1280, 720, 1), 4, 1},            // 4 x 3 cells of 200 x 100 fit as they are
        {View(400, 800, 1), 2, 1},             // 2 x 6 fit 400 x 800 whole
        {View(560, 400, 1), 3, 560.0f / 600},  // 3 x 4 shrunk a little beats 4 x 3 and 2 x 6
        {View(400, 400, 1), 3, 400.0f / 600},  // a tie of 3 x 4 and 2 x 6: the more columns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.view.size.x) + "x" + std::to_string(c.view.size.y));
        world.SetView(c.view);
        grid->Arrange();
        int firstRow = 0;
        float top = Rect("Cell 0").y;
        for (int i = 0; i < 12; ++i)
            if (std::fabs(Rect("Cell " + std::to_string(i)).y - top) < 0.5f) ++firstRow;
        EXPECT_EQ(firstRow, c.columns);
        ScreenRect cell = Rect("Cell 0");
        EXPECT_NEAR(cell.w, 200 * c.scale, 0.05f);
        EXPECT_NEAR(cell.h, 100 * c.scale, 0.05f);
        // The cells stay inside the grid, side by side.
        ScreenRect last = Rect("Cell 11");
        EXPECT_GE(last.y, -0.05f);
        EXPECT_LE(last.x + last.w, c.view.size.x + 0.05f);
    }
}

TEST_F(UILayoutFixture, CenteredGridKeepsEvenMarginsWhenACellHides) {
    UIGridLayout* grid = world.FindBehaviour<UIGridLayout>();
    grid->fitCells = false;
    grid->centerVertically = true;
    world.SetView(View(1280, 720, 1));
    // 3 rows of 100 in 720: 210 above and below.
    grid->Arrange();
    EXPECT_NEAR(Rect("Cell 0").y + 100, 720 - 210, 0.05f);
    // Four cells hidden: 2 rows, 260 above and below.
    for (int i = 8; i < 12; ++i) world.FindNode("Cell " + std::to_string(i))->SetActive(false);
    grid->Arrange();
    EXPECT_NEAR(Rect("Cell 0").y + 100, 720 - 260, 0.05f);
    EXPECT_NEAR(Rect("Cell 4").y, 260, 0.05f);
}
