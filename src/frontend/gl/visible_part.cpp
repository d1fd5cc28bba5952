/*
 * Cuts a sprite's quad down to the part of its picture that shows. Of turns the alpha channel into
 * a coarse grid of blocks, and VisiblePart scans the cells under one texture rect and returns
 * their bounds as fractions of that rect. An empty grid stands for an opaque picture, and then the
 * whole rect comes back.
 */
#include "frontend/gl/visible_part.h"

#include <algorithm>
#include <cmath>

namespace ember::gl {

AlphaBlocks AlphaBlocks::Of(const unsigned char* rgba, int width, int height) {
    AlphaBlocks b;
    bool seeThrough = false;
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n && !seeThrough; ++i) {
        seeThrough = rgba[i * 4 + 3] < 255;
    }
    if (!seeThrough) return b;
    // Rounded up so that a partial block at the edge gets a cell: a width of 10 gives (10 + 3) / 4
    // = 3 columns.
    b.columns = (width + kBlock - 1) / kBlock;
    b.rows = (height + kBlock - 1) / kBlock;
    b.filled.assign(static_cast<size_t>(b.columns) * b.rows, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] > 0) {
                b.filled[static_cast<size_t>(y / kBlock) * b.columns + x / kBlock] = 1;
            }
        }
    }
    return b;
}

glm::vec4 VisiblePart(const AlphaBlocks& blocks, const glm::vec4& uvRect) {
    const glm::vec4 whole(0, 0, 1, 1);
    float u0 = uvRect.x, v0 = uvRect.y, u1 = uvRect.x + uvRect.z, v1 = uvRect.y + uvRect.w;
    if (blocks.Empty() || uvRect.z <= 0 || uvRect.w <= 0 || u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1) return whole;
    // The blocks the rect touches.
    int c0 = static_cast<int>(std::floor(u0 * blocks.columns)), c1 = static_cast<int>(std::ceil(u1 * blocks.columns));
    int r0 = static_cast<int>(std::floor(v0 * blocks.rows)), r1 = static_cast<int>(std::ceil(v1 * blocks.rows));
    // Both bounds start inverted, so a rect with no filled cell leaves hi below lo.
    int lo[2] = {c1, r1}, hi[2] = {c0 - 1, r0 - 1};
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) {
            if (!blocks.filled[static_cast<size_t>(r) * blocks.columns + c]) continue;
            lo[0] = std::min(lo[0], c);
            hi[0] = std::max(hi[0], c);
            lo[1] = std::min(lo[1], r);
            hi[1] = std::max(hi[1], r);
        }
    }
    if (hi[0] < lo[0]) return glm::vec4(0);
    // One block more each side, back in the rect's fractions.
    auto fraction = [](float at, float start, float size) { return std::clamp((at - start) / size, 0.0f, 1.0f); };
    // hi is inclusive, so + 1 is its far edge and + 2 adds the margin. With 8 columns, a rect from
    // 0.5 to 1 and only column 5 filled, x runs from (4/8 - 0.5) / 0.5 = 0 to (7/8 - 0.5) / 0.5 =
    // 0.75.
    return {fraction(static_cast<float>(lo[0] - 1) / blocks.columns, u0, uvRect.z),
            fraction(static_cast<float>(lo[1] - 1) / blocks.rows, v0, uvRect.w),
            fraction(static_cast<float>(hi[0] + 2) / blocks.columns, u0, uvRect.z),
            fraction(static_cast<float>(hi[1] + 2) / blocks.rows, v0, uvRect.w)};
}

}  // namespace ember::gl
