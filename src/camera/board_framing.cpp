#include "camera/board_framing.h"

#include <algorithm>
#include <cmath>

#include "board/object_on_grid.h"
#include "board/tile.h"
#include "camera/camera_start_pan.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "board/game_run.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ember {

void BoardFraming::Describe(Kind<BoardFraming>& k) {
    k.Field("myMargin", &BoardFraming::myMargin);
    k.Field("myPortraitBottomBand", &BoardFraming::myPortraitBottomBand);
    k.Field("myBoardNodes", &BoardFraming::myBoardNodes);
    k.Field("myClearOf", &BoardFraming::myClearOf);
    k.Field("myMostNearer", &BoardFraming::myMostNearer);
    k.Field("myMostZoom", &BoardFraming::myMostZoom);
}
EMBER_REGISTER_KIND(BoardFraming);

namespace {

// A node without mesh renderers still counts, as the single point where it stands.
void AddCorners(const Node& n, std::vector<Vec3>& out) {
    auto renderers = n.GetBehavioursInChildren<MeshRenderer>();
    if (renderers.empty()) {
        out.push_back(n.Position());
        return;
    }
    for (const MeshRenderer* r : renderers) {
        Bounds b = r->WorldBounds();
        // The three low bits of i pick min or max for x, y and z: i = 5 (binary 101) gives max x,
        // min y, max z, and 0 to 7 covers the eight corners.
        for (int i = 0; i < 8; ++i)
            out.push_back({(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                           (i & 4) ? b.max.z : b.min.z});
    }
}

template <class T>
void AddNodesOf(const World& w, std::vector<Vec3>& out) {
    for (T* b : w.FindBehaviours<T>()) AddCorners(b->GetNode(), out);
}

// Exact float comparison suits this, since myFramedView is a plain copy of an earlier view. The
// safe area is compared too because it can change while the size stays the same.
bool SameView(const ViewMetrics& a, const ViewMetrics& b) {
    return a.size.x == b.size.x && a.size.y == b.size.y && a.pixelsPerCssPx == b.pixelsPerCssPx &&
           a.safeArea.left == b.safeArea.left && a.safeArea.right == b.safeArea.right &&
           a.safeArea.top == b.safeArea.top && a.safeArea.bottom == b.safeArea.bottom;
}

}  // namespace

// A node that matches more than one of these searches is added again, which merely repeats its
// points.
std::vector<Vec3> BoardFraming::BoardPoints() const {
    std::vector<Vec3> points;
    const World& w = GetWorld();
    AddNodesOf<Tile>(w, points);
    AddNodesOf<ObjectOnGrid>(w, points);
    AddNodesOf<StartObject_Script>(w, points);
    AddNodesOf<GoalObject>(w, points);
    for (const Ref<Node>& n : myBoardNodes)
        if (n) AddCorners(*n, points);
    return points;
}

namespace {

// The lower edge is y0: FrameBoard adds the bottom band to it, so y grows upwards. A cut can leave
// a region with its edges crossed; the centre test in FrameBoard drops it.
struct Region {
    float x0, y0, x1, y1;  // pixels
};

// The ways a panel can be kept out of the region: cut off the band above or below it, or the
// strip beside it, whichever side of the view's centre it lies on (none when it straddles both).
std::vector<Region> CutsAround(const Region& r, const ScreenRect& panel, Vec2 centre, float gap) {
    std::vector<Region> out;
    if (panel.x >= r.x1 || panel.x + panel.w <= r.x0 || panel.y >= r.y1 || panel.y + panel.h <= r.y0)
        return {r};
    // Take a region of 1000 by 600 with its centre at 500, 300, a gap of 10 and a panel at 800,
    // 500 sized 200 by 100. This test yields a region ending at y = 490 and the one on x yields a
    // region ending at x = 790; the other two tests fail.
    if (panel.y > centre.y) out.push_back({r.x0, r.y0, r.x1, std::min(r.y1, panel.y - gap)});
    if (panel.y + panel.h < centre.y) out.push_back({r.x0, std::max(r.y0, panel.y + panel.h + gap), r.x1, r.y1});
    if (panel.x > centre.x) out.push_back({r.x0, r.y0, std::min(r.x1, panel.x - gap), r.y1});
    if (panel.x + panel.w < centre.x) out.push_back({std::max(r.x0, panel.x + panel.w + gap), r.y0, r.x1, r.y1});
    if (out.empty()) out.push_back(r);
    return out;
}

struct Fit {
    float pullBack = 0;
    Vec2 lensShift;
    float lensZoom = 1;
    Vec2 lo, hi;  // the region it fills (viewport units)
};

// The closest view, along the level's axis, that holds every point inside [lo, hi] (viewport
// units), with the lens shifted so that the points' extent is centred in it: perspective makes
// the near edge of a tilted board loom larger than the far one, and the bars leave the free space
// off the view's centre, so a centred view would leave room on one side unused.
Fit FitInto(const Camera& cam, const std::vector<Vec3>& points, Vec2 lo, Vec2 hi, float fov, Vec3 home) {
    Fit fit;
    Quat inverse = cam.GetNode().Rotation().Inverse();
    float tanHalf = std::tan(fov * 3.14159265f / 360.0f);
    Vec2 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    for (int step = 0; step < 12; ++step) {
        fit.pullBack = cam.PullBackToFit(points, lo, hi, fov, home, fit.lensShift);
        if (points.empty()) break;
        Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
        for (Vec3 p : points) {
            Vec3 l = inverse * (p - home);
            float depth = std::max(l.z + fit.pullBack, 1e-4f);
            Vec2 v{l.x / (depth * tanHalf * cam.Aspect()) / 2, l.y / (depth * tanHalf) / 2};
            min = {std::min(min.x, v.x), std::min(min.y, v.y)};
            max = {std::max(max.x, v.x), std::max(max.y, v.y)};
        }
        // Move the axis point so that the extent's middle lands on the region's middle; the axis
        // stays inside the region, where the fit above is defined.
        Vec2 axis{mid.x - (min.x + max.x) / 2, mid.y - (min.y + max.y) / 2};
        axis = {std::clamp(axis.x, lo.x + 0.05f, hi.x - 0.05f), std::clamp(axis.y, lo.y + 0.05f, hi.y - 0.05f)};
        Vec2 next{axis.x - 0.5f, axis.y - 0.5f};
        if (std::fabs(next.x - fit.lensShift.x) < 1e-4f && std::fabs(next.y - fit.lensShift.y) < 1e-4f) break;
        fit.lensShift = next;
    }
    fit.pullBack = cam.PullBackToFit(points, lo, hi, fov, home, fit.lensShift);
    fit.lo = lo;
    fit.hi = hi;
    return fit;
}

// The view from `pullBack` whose lens zoom and shift make the points fill the fit's region as
// far as they can, magnified at most `mostZoom` times.
Fit ZoomToFill(const Camera& cam, const std::vector<Vec3>& points, Fit fit, float pullBack, float fov,
               Vec3 home, float mostZoom) {
    fit.pullBack = pullBack;
    fit.lensZoom = 1;
    if (points.empty()) return fit;
    Quat inverse = cam.GetNode().Rotation().Inverse();
    float tanHalf = std::tan(fov * 3.14159265f / 360.0f);
    // The points on an unshifted, unzoomed view: viewport units off the axis point.
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (Vec3 p : points) {
        Vec3 l = inverse * (p - home);
        float depth = std::max(l.z + pullBack, 1e-4f);
        Vec2 v{l.x / (depth * tanHalf * cam.Aspect()) / 2, l.y / (depth * tanHalf) / 2};
        min = {std::min(min.x, v.x), std::min(min.y, v.y)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y)};
    }
    Vec2 lo = fit.lo, hi = fit.hi;
    float zoom = std::min((hi.x - lo.x) / std::max(max.x - min.x, 1e-4f), (hi.y - lo.y) / std::max(max.y - min.y, 1e-4f));
    zoom = std::clamp(zoom, 1.0f, std::max(mostZoom, 1.0f));
    Vec2 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    Vec2 axis{mid.x - zoom * (min.x + max.x) / 2, mid.y - zoom * (min.y + max.y) / 2};
    axis = {std::clamp(axis.x, lo.x + 0.05f, hi.x - 0.05f), std::clamp(axis.y, lo.y + 0.05f, hi.y - 0.05f)};
    // An axis held inside the region may leave less room on one side: zoom no further than fits.
    auto room = [&](float a, float l, float h, float mn, float mx) {
        float z = zoom;
        if (mn < 0) z = std::min(z, (a - l) / -mn);
        if (mx > 0) z = std::min(z, (h - a) / mx);
        return z;
    };
    zoom = std::max(1.0f, std::min(room(axis.x, lo.x, hi.x, min.x, max.x), room(axis.y, lo.y, hi.y, min.y, max.y)));
    fit.lensZoom = zoom;
    fit.lensShift = {axis.x - 0.5f, axis.y - 0.5f};
    return fit;
}

}  // namespace

// The panels that stay on screen while the player arranges: the in-game window and the help bar,
// the level name where no intro tour will hide it (the tutorial), and the scene's own.
std::vector<ScreenRect> BoardFraming::PanelsToKeepClear() const {
    std::vector<ScreenRect> out;
    auto add = [&](const Node* panel) {
        UIRect* rect = panel && panel->ActiveInHierarchy() ? panel->GetBehaviour<UIRect>() : nullptr;
        if (rect) out.push_back(rect->ScreenRectangle());
    };
    GameRun* gm = GameRun::Of(GetWorld());
    if (Node* ui = gm ? gm->GetInGameUI() : nullptr) {
        add(ui->FindChild("Window contents"));
        add(ui->FindChild("HelpBar"));
        if (!GetWorld().FindBehaviour<CameraStartPan>()) add(ui->FindChild("Level Name Panel"));
    }
    for (const Ref<Node>& n : myClearOf) add(n.Get());
    return out;
}

void BoardFraming::FrameBoard() {
    World& w = GetWorld();
    Camera* cam = FramedCamera();
    if (!cam) return;
    const ViewMetrics& view = w.View();
    if (view.size.x <= 0 || view.size.y <= 0) return;
    ViewRect safe = SafeRect(view);
    float bottomBand = view.size.y > view.size.x ? myPortraitBottomBand * PixelsPerCssPx(view) : 0;
    float margin = std::clamp(myMargin, 0.0f, 0.4f);
    float gapX = safe.w * margin, gapY = safe.h * margin;
    std::vector<Region> regions{{safe.x + gapX, safe.y + bottomBand + gapY, safe.x + safe.w - gapX,
                                 safe.y + safe.h - gapY}};
    Vec2 centre{view.size.x / 2, view.size.y / 2};
    for (const ScreenRect& panel : PanelsToKeepClear()) {
        std::vector<Region> next;
        for (const Region& r : regions)
            for (const Region& cut : CutsAround(r, panel, centre, std::min(gapX, gapY) / 2)) next.push_back(cut);
        regions = std::move(next);
    }
    std::vector<Vec3> points = BoardPoints();
    Vec3 home = myHasHome ? myHomePosition : cam->GetNode().Position();
    // A board pushed to one side beside a corner panel looks lost, though a little bigger: the
    // regions centred across the view come first.
    Fit best;
    bool found = false, centred = false;
    for (const Region& r : regions) {
        Vec2 lo{r.x0 / view.size.x, r.y0 / view.size.y}, hi{r.x1 / view.size.x, r.y1 / view.size.y};
        if (hi.x - lo.x < 0.2f || hi.y - lo.y < 0.2f) continue;
        bool across = std::fabs((lo.x + hi.x) / 2 - 0.5f) < 0.1f;
        Fit fit = FitInto(*cam, points, lo, hi, myFramingFoV, home);
        if (!found || (across && !centred) || (across == centred && fit.pullBack < best.pullBack)) {
            best = fit;
            centred = across;
        }
        found = true;
    }
    if (!found) best = FitInto(*cam, points, {margin, margin}, {1 - margin, 1 - margin}, myFramingFoV, home);
    // Closer along a tilted axis is also lower, and a low view lets a tall piece hide the one
    // behind it: the eye comes at most this far nearer than the view centred on the board, and
    // the lens zoom fills the region from there.
    float centredPull = 0;
    bool anyCentred = false;
    for (const Region& r : regions) {
        Vec2 lo{r.x0 / view.size.x, r.y0 / view.size.y}, hi{r.x1 / view.size.x, r.y1 / view.size.y};
        if (!(lo.x < 0.45f && hi.x > 0.55f && lo.y < 0.45f && hi.y > 0.55f)) continue;
        float pull = cam->PullBackToFit(points, lo, hi, myFramingFoV, home);
        centredPull = anyCentred ? std::min(centredPull, pull) : pull;
        anyCentred = true;
    }
    if (!anyCentred)
        centredPull = cam->PullBackToFit(points, {margin, margin}, {1 - margin, 1 - margin}, myFramingFoV, home);
    if (best.pullBack < centredPull - myMostNearer)
        best = ZoomToFill(*cam, points, best, centredPull - myMostNearer, myFramingFoV, home, myMostZoom);
    cam->pullBack = best.pullBack;
    cam->lensShift = best.lensShift;
    cam->lensZoom = best.lensZoom;
    myFramedView = view;
    myFramed = true;
}

// The camera on this node or below it (the rig's), else the scene's main camera.
Camera* BoardFraming::FramedCamera() const {
    if (Camera* own = GetNode().GetBehaviourInChildren<Camera>(true)) return own;
    return GetWorld().MainCamera();
}

void BoardFraming::Wake() {
    if (Camera* cam = FramedCamera()) {
        myHomePosition = cam->GetNode().Position();
        myHasHome = true;
    }
}

void BoardFraming::FirstFrame() {
    Camera* cam = FramedCamera();
    myFramingFoV = cam ? cam->fieldOfView : 60;
    FrameBoard();
}

void BoardFraming::Frame() {
    // FrameBoard sets myFramed only when it gets to its end, so a missing camera or a zero-sized
    // view is tried again on the next frame. Pieces moving on the board do not trigger a new
    // framing.
    if (!myFramed || !SameView(myFramedView, GetWorld().View())) FrameBoard();
}

}  // namespace ember
