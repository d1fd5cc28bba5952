#include "frontend/gl/hidden_background.h"

#include <algorithm>
#include <cmath>

namespace ember::gl {

namespace {

using Polygon = std::vector<glm::vec4>;

// The world box of a mesh's eight corners.
void WorldBox(const MeshDraw& d, glm::vec3& lo, glm::vec3& hi) {
    glm::vec3 c[8];
    d.WorldCorners(c);
    lo = hi = c[0];
    for (const glm::vec3& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

// The part of a convex polygon where dot(plane, p) >= offset.
Polygon Clip(const Polygon& poly, const glm::vec4& plane, float offset) {
    Polygon out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const glm::vec4& a = poly[i];
        const glm::vec4& b = poly[(i + 1) % poly.size()];
        float da = glm::dot(plane, a) - offset, db = glm::dot(plane, b) - offset;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// The background's plane, positive on the camera's side; false when the background is not flat
// or the camera stands in its plane.
bool CameraSide(const MeshDraw& background, const ViewDraw& view, glm::vec4& plane) {
    const Bounds& bb = background.mesh->bounds;
    if (bb.Size().y > 1e-4f) return false;
    glm::vec3 normal = glm::cross(glm::vec3(background.model[2]), glm::vec3(background.model[0]));
    if (glm::length(normal) < 1e-8f) return false;
    normal = glm::normalize(normal);
    glm::vec3 origin(background.model * glm::vec4(0, bb.min.y, 0, 1));
    plane = glm::vec4(normal, -glm::dot(normal, origin));
    float camera = glm::dot(plane, glm::vec4(view.position, 1));
    if (std::fabs(camera) < 1e-4f) return false;
    if (camera < 0) plane = -plane;
    return true;
}

// The rows that the floor's top face, on the camera's side of the background, covers from the
// left edge to the right; empty when none. Every ray through such a row meets the floor before
// it could reach the background.
// `lo`..`hi`: the floor's world box.
RowBand CoveredRows(const glm::vec3& lo, const glm::vec3& hi, const glm::vec4& cameraSide, const ViewDraw& view,
                    int width, int height) {
    // The top face, a hair inside its edges.
    const float inset = 0.01f * std::max(hi.x - lo.x, hi.z - lo.z);
    Polygon top = {{lo.x + inset, hi.y, lo.z + inset, 1}, {hi.x - inset, hi.y, lo.z + inset, 1},
                   {hi.x - inset, hi.y, hi.z - inset, 1}, {lo.x + inset, hi.y, hi.z - inset, 1}};
    top = Clip(top, cameraSide, 0);
    const glm::mat4 vp = view.projection * view.view;
    for (glm::vec4& p : top) p = vp * p;
    // What lies behind the camera has no place on the screen.
    top = Clip(top, {0, 0, 0, 1}, 1e-3f);
    if (top.size() < 3) return {};
    std::vector<glm::vec2> s;
    for (const glm::vec4& p : top) s.push_back({(p.x / p.w * 0.5f + 0.5f) * width, (p.y / p.w * 0.5f + 0.5f) * height});
    // The projected face is convex: a row's covered span lies between its crossings of the edges.
    auto spanCovers = [&](float y) {
        float xMin = 1e30f, xMax = -1e30f;
        for (size_t i = 0; i < s.size(); ++i) {
            glm::vec2 a = s[i], b = s[(i + 1) % s.size()];
            if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
            float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
        }
        return xMin <= 0 && xMax >= static_cast<float>(width);
    };
    RowBand band{height, 0};
    for (int y = 0; y < height; ++y) {
        if (spanCovers(static_cast<float>(y)) && spanCovers(static_cast<float>(y + 1))) {
            band.y0 = std::min(band.y0, y);
            band.y1 = std::max(band.y1, y + 1);
        }
    }
    return band.y1 > band.y0 ? band : RowBand{};
}

}  // namespace

RowBand BackgroundRows(const std::vector<const MeshDraw*>& room, const MeshDraw& background,
                       const ViewDraw& view, int width, int height) {
    const RowBand all{0, height};
    glm::vec4 cameraSide;
    if (!CameraSide(background, view, cameraSide)) return all;
    RowBand best{};
    for (const MeshDraw* d : room) {
        glm::vec3 lo, hi;
        WorldBox(*d, lo, hi);
        // A floor: flat, and looked down on.
        if (hi.y - lo.y > 0.5f || view.position.y <= hi.y) continue;
        RowBand covered = CoveredRows(lo, hi, cameraSide, view, width, height);
        if (covered.y1 - covered.y0 > best.y1 - best.y0) best = covered;
    }
    if (best.y1 <= best.y0) return all;
    // What is left must be one band: below the covered rows or above them.
    if (best.y0 == 0) return {best.y1, height};
    if (best.y1 == height) return {0, best.y0};
    return all;
}

}  // namespace ember::gl
