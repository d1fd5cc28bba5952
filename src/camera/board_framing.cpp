#include "camera/board_framing.h"

#include <algorithm>

#include "board/object_on_grid.h"
#include "board/tile.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/render.h"
#include "platform/world.h"

namespace ember {

void BoardFraming::Describe(Kind<BoardFraming>& k) {
    k.Field("myMargin", &BoardFraming::myMargin);
    k.Field("myPortraitTopBand", &BoardFraming::myPortraitTopBand);
    k.Field("myPortraitBottomBand", &BoardFraming::myPortraitBottomBand);
}
EMBER_REGISTER_KIND(BoardFraming);

namespace {

void AddCorners(const Node& n, std::vector<Vec3>& out) {
    auto renderers = n.GetBehavioursInChildren<MeshRenderer>();
    if (renderers.empty()) {
        out.push_back(n.Position());
        return;
    }
    for (const MeshRenderer* r : renderers) {
        Bounds b = r->WorldBounds();
        for (int i = 0; i < 8; ++i)
            out.push_back({(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                           (i & 4) ? b.max.z : b.min.z});
    }
}

template <class T>
void AddNodesOf(const World& w, std::vector<Vec3>& out) {
    for (T* b : w.FindBehaviours<T>()) AddCorners(b->GetNode(), out);
}

bool SameView(const ViewMetrics& a, const ViewMetrics& b) {
    return a.size.x == b.size.x && a.size.y == b.size.y && a.pixelsPerCssPx == b.pixelsPerCssPx &&
           a.safeArea.left == b.safeArea.left && a.safeArea.right == b.safeArea.right &&
           a.safeArea.top == b.safeArea.top && a.safeArea.bottom == b.safeArea.bottom;
}

}  // namespace

std::vector<Vec3> BoardFraming::BoardPoints() const {
    std::vector<Vec3> points;
    const World& w = GetWorld();
    AddNodesOf<Tile>(w, points);
    AddNodesOf<ObjectOnGrid>(w, points);
    AddNodesOf<StartObject_Script>(w, points);
    AddNodesOf<GoalObject>(w, points);
    return points;
}

void BoardFraming::FrameBoard() {
    World& w = GetWorld();
    Camera* cam = w.MainCamera();
    if (!cam) return;
    const ViewMetrics& view = w.View();
    if (view.size.x <= 0 || view.size.y <= 0) return;
    ViewRect safe = SafeRect(view);
    float top = 0, bottom = 0;
    if (view.size.y > view.size.x) {
        float css = PixelsPerCssPx(view);
        top = myPortraitTopBand * css;
        bottom = myPortraitBottomBand * css;
    }
    float margin = std::clamp(myMargin, 0.0f, 0.4f);
    float x0 = safe.x + safe.w * margin, x1 = safe.x + safe.w * (1 - margin);
    float y0 = safe.y + bottom + safe.h * margin, y1 = safe.y + safe.h - top - safe.h * margin;
    Vec2 regionMin{x0 / view.size.x, y0 / view.size.y}, regionMax{x1 / view.size.x, y1 / view.size.y};
    // A region that misses the centre of the view (huge insets) keeps the whole view instead.
    if (!(regionMin.x < 0.5f && regionMax.x > 0.5f && regionMin.y < 0.5f && regionMax.y > 0.5f)) {
        regionMin = {margin, margin};
        regionMax = {1 - margin, 1 - margin};
    }
    cam->pullBack = cam->PullBackToFit(BoardPoints(), regionMin, regionMax, myFramingFoV);
    myFramedView = view;
    myFramed = true;
}

void BoardFraming::FirstFrame() {
    Camera* cam = GetWorld().MainCamera();
    myFramingFoV = cam ? cam->fieldOfView : 60;
    FrameBoard();
}

void BoardFraming::Frame() {
    if (!myFramed || !SameView(myFramedView, GetWorld().View())) FrameBoard();
}

}  // namespace ember
