// The board framed for every screen shape: at the end of the intro tour, when the player starts
// arranging, every tile centre, the start object and the goal lie inside the view and clear of
// the in-game panel, and the board is not lost in the room. The state dump carries what it takes
// to project the board from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/tile.h"
#include "camera/board_framing.h"
#include "camera/camera_start_pan.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "flow/game_manager_script.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/node.h"
#include "platform/state_dump.h"
#include "platform/ui.h"
#include "platform/world.h"

using namespace ember;

namespace {

const Vec2 kShapes[] = {{540, 1170}, {1170, 540}, {1280, 720}};

std::string Name(Vec2 s) { return std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)); }

std::vector<std::string> Levels() {
    World w(EMBERPATH_CONTENT_DIR);
    std::vector<std::string> out;
    for (const auto& s : w.SceneList())
        if (s.rfind("Level", 0) == 0) out.push_back(s);
    return out;
}

// Loads the level at a view size and plays the intro tour to its end.
void OpenForArranging(World& w, const std::string& level, Vec2 size) {
    w.SetScreenSize(size);
    std::string err;
    ASSERT_TRUE(w.LoadScene(level, err)) << err;
    w.Step(1 / 60.f);
    CameraStartPan* tour = w.FindBehaviour<CameraStartPan>();
    ASSERT_NE(tour, nullptr);
    for (int i = 0; i < 60 * 30 && !tour->isDone; ++i) w.Step(1 / 60.f);
    ASSERT_TRUE(tour->isDone);
}

struct Projected {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(Vec3 p) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
};

bool Inside(Vec3 s, Vec2 size) { return s.z > 0 && s.x >= 0 && s.x <= size.x && s.y >= 0 && s.y <= size.y; }

class BoardFramingEveryLevel : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(BoardFramingEveryLevel, BoardFillsTheViewClearOfThePanelAtEveryShape) {
    for (Vec2 size : kShapes) {
        SCOPED_TRACE(Name(size));
        World w(EMBERPATH_CONTENT_DIR);
        OpenForArranging(w, GetParam(), size);
        Camera* cam = w.MainCamera();
        ASSERT_NE(cam, nullptr);
        Node* ui = GameManagerScript::Of(w)->GetInGameUI();
        ASSERT_NE(ui, nullptr);
        ScreenRect panel = ui->FindChild("Window contents")->GetBehaviour<UIRect>()->ScreenRectangle();
        // The lose screen leaves the board in view: its ring shows where the chain broke.
        Template lose;
        std::string err;
        ASSERT_TRUE(w.Content().GetTemplate("ui/lose_screen", lose, err)) << err;
        ScreenRect losePanel = w.Instantiate(lose)->FindChild("Panel")->GetBehaviour<UIRect>()->ScreenRectangle();
        Projected board;
        for (Tile* t : w.FindBehaviours<Tile>()) {
            Vec3 s = cam->WorldToScreenPoint(t->GetNode().Position());
            EXPECT_TRUE(Inside(s, size)) << t->GetNode().PathName() << " at " << s.x << ", " << s.y;
            EXPECT_FALSE(panel.Contains({s.x, s.y})) << t->GetNode().PathName() << " under the panel";
            EXPECT_FALSE(losePanel.Contains({s.x, s.y})) << t->GetNode().PathName() << " under the lose panel";
            for (float dx : {-0.5f, 0.5f})
                for (float dz : {-0.5f, 0.5f}) board.Add(cam->WorldToScreenPoint(t->GetNode().Position() + Vec3{dx, 0, dz}));
        }
        for (Node* end : {&w.FindBehaviour<StartObject_Script>()->GetNode(), &w.FindBehaviour<GoalObject>()->GetNode()}) {
            Vec3 s = cam->WorldToScreenPoint(end->Position());
            EXPECT_TRUE(Inside(s, size)) << end->PathName();
        }
        // Not lost in the room: the tiles span half the view's narrower side or more.
        float narrow = std::min(size.x, size.y);
        EXPECT_GE(std::max(board.x1 - board.x0, board.y1 - board.y0), narrow / 2);
    }
}

// On a desktop the board fills the band between the in-game panel and the help bar, or the
// width, as far as the framing's bounds let it: a view held back from coming nearer zooms its lens.
TEST_P(BoardFramingEveryLevel, BoardFillsTheFreeSpaceOnADesktop) {
    Vec2 size{1280, 720};
    World w(EMBERPATH_CONTENT_DIR);
    OpenForArranging(w, GetParam(), size);
    Camera* cam = w.MainCamera();
    BoardFraming* framing = w.FindBehaviour<BoardFraming>();
    ASSERT_NE(framing, nullptr);
    Node* ui = GameManagerScript::Of(w)->GetInGameUI();
    ScreenRect help = ui->FindChild("HelpBar")->GetBehaviour<UIRect>()->ScreenRectangle();
    ScreenRect panel = ui->FindChild("Window contents")->GetBehaviour<UIRect>()->ScreenRectangle();
    Projected bounds;
    for (Vec3 p : framing->BoardPoints()) bounds.Add(cam->WorldToScreenPoint(p));
    float freeHeight = panel.y - (help.y + help.h);
    float freeWidth = size.x * (1 - 2 * framing->myMargin);
    float fill = std::max((bounds.y1 - bounds.y0) / freeHeight, (bounds.x1 - bounds.x0) / freeWidth);
    if (cam->lensZoom < framing->myMostZoom) EXPECT_GE(fill, 0.85f) << "lens zoom " << cam->lensZoom;
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardFramingEveryLevel, ::testing::ValuesIn(Levels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

namespace {
float Number(const Value& v) { return static_cast<float>(v.AsNumber()); }
Vec3 AsVec3(const Value& v) { return {Number(v.AsList()[0]), Number(v.AsList()[1]), Number(v.AsList()[2])}; }
}  // namespace

// What an outside test reads: the camera's view position, rotation, field of view, lens shift and
// view size project the dumped tiles where the engine itself draws them.
TEST(BoardFramingDump, CameraKeysProjectTheTilesAsTheEngineDoes) {
    World w(EMBERPATH_CONTENT_DIR);
    OpenForArranging(w, "Level01_4x4Easy", {540, 1170});
    Value dump = BuildStateDump(w);
    const Value* cam = dump.Find("camera");
    ASSERT_NE(cam, nullptr);
    Vec3 eye = AsVec3(*cam->Find("viewPosition"));
    const auto& q = cam->Find("rotation")->AsList();
    Quat rotation{Number(q[0]), Number(q[1]), Number(q[2]), Number(q[3])};
    float tanHalf = std::tan(Number(*cam->Find("fieldOfView")) * 3.14159265f / 360) / Number(*cam->Find("lensZoom"));
    Vec2 shift{Number(cam->Find("lensShift")->AsList()[0]), Number(cam->Find("lensShift")->AsList()[1])};
    Vec2 size{Number(cam->Find("viewSize")->AsList()[0]), Number(cam->Find("viewSize")->AsList()[1])};
    EXPECT_EQ(size.x, 540);
    EXPECT_EQ(size.y, 1170);
    const Value* tiles = dump.Find("tiles");
    ASSERT_TRUE(tiles && tiles->IsList() && !tiles->AsList().empty());
    for (const Value& t : tiles->AsList()) {
        Vec3 p = AsVec3(*t.Find("position"));
        Vec3 l = rotation.Inverse() * (p - eye);
        ASSERT_GT(l.z, 0);
        Vec2 s{((l.x / (l.z * tanHalf * size.x / size.y) + 1) / 2 + shift.x) * size.x,
               ((l.y / (l.z * tanHalf) + 1) / 2 + shift.y) * size.y};
        Vec3 engine = w.MainCamera()->WorldToScreenPoint(p);
        EXPECT_NEAR(s.x, engine.x, 0.5f);
        EXPECT_NEAR(s.y, engine.y, 0.5f);
    }
}

// The tutorial has no tour and keeps its text and level name up: its stage is framed clear of them.
TEST(BoardFramingTutorial, StageInViewClearOfTheTextAndTheLevelName) {
    for (Vec2 size : kShapes) {
        SCOPED_TRACE(Name(size));
        World w(EMBERPATH_CONTENT_DIR);
        w.SetScreenSize(size);
        std::string err;
        ASSERT_TRUE(w.LoadScene("Tutorial", err)) << err;
        w.Step(1 / 60.f);
        Camera* cam = w.MainCamera();
        Node* ui = GameManagerScript::Of(w)->GetInGameUI();
        std::vector<ScreenRect> panels;
        for (Node* n : {ui->FindChild("Window contents"), ui->FindChild("Level Name Panel"), w.FindNode("Text 0")})
            panels.push_back(n->GetBehaviour<UIRect>()->ScreenRectangle());
        Node* board = w.FindNode("Board");
        ASSERT_GT(board->ChildCount(), 0);
        for (int i = 0; i < board->ChildCount(); ++i) {
            Vec3 s = cam->WorldToScreenPoint(board->Child(i)->Position());
            EXPECT_TRUE(Inside(s, size)) << board->Child(i)->name;
            for (const ScreenRect& p : panels) EXPECT_FALSE(p.Contains({s.x, s.y})) << board->Child(i)->name;
        }
    }
}
