// Seamless surface textures: wood planks and stone blocks, 256 px, tiling in both directions.
#include <cmath>

#include "art.h"

namespace artgen {

Canvas WoodTexture() {
    const int s = 256, planks = 4;
    Canvas c(s, s);
    c.Paint([&](float x, float y) {
        // Each plank is 64 px high: y = 130 falls in plank 2 with py = 2/64 = 0.03. That is still
        // inside the 0.04 wide ramp that darkens the seam.
        int plank = static_cast<int>(y / (s / planks));
        float py = std::fmod(y, static_cast<float>(s / planks)) / (s / planks);
        // Grain: noise stretched along x, wrapping at the texture's edge.
        float grain = Fbm(x / 64.0f, y / 6.0f + plank * 17, 4, 3, 4);
        float rings = 0.5f + 0.5f * std::sin((grain * 9 + y / 9.0f) * 3.14159f);
        // The noise is sampled at a point that depends on the plank alone, so a whole plank shares
        // one brightness.
        float tone = 0.82f + 0.18f * (Noise(plank * 3.0f, 1, 5) - 0.5f) * 2;
        float v = tone * (0.78f + 0.22f * rings);
        float seam = SmoothStep(0.0f, 0.04f, py) * SmoothStep(1.0f, 0.96f, py);
        v *= 0.55f + 0.45f * seam;
        return Colour{0.62f * v, 0.4f * v, 0.22f * v, 1};
    });
    return c;
}

Canvas StoneTexture() {
    const int s = 256, rows = 4;
    const float rowH = static_cast<float>(s) / rows;
    Canvas c(s, s);
    c.Paint([&](float x, float y) {
        int row = static_cast<int>(y / rowH);
        float blockW = s / 2.0f;
        // Odd rows shift by half a block, 64 px, and fmod wraps the block cut by the right edge
        // round to the left. In row 1, x = 200 gives 264, which wraps to 8: block 0, bx = 0.0625.
        float sx = std::fmod(x + (row % 2) * blockW / 2, static_cast<float>(s));
        int block = static_cast<int>(sx / blockW);
        float bx = std::fmod(sx, blockW) / blockW, by = std::fmod(y, rowH) / rowH;
        // Multiplying back by the block's size gives the distance to the nearest side in pixels,
        // so joints come out equally wide on both axes although blocks are 128 x 64.
        float edge = std::min({bx * blockW, (1 - bx) * blockW, by * rowH, (1 - by) * rowH});
        float mortar = SmoothStep(2.0f, 6.0f, edge);
        // 256 / 32 makes eight noise cells across the texture, and the last argument has to match
        // that count for the edges to meet.
        float n = Fbm(x / 32.0f, y / 32.0f, 5, 21, 8);
        float tone = 0.85f + 0.3f * (Noise(block * 5.0f + row * 13.0f, 2, 9) - 0.5f);
        float v = tone * (0.7f + 0.35f * n);
        Colour stone{0.55f * v, 0.52f * v, 0.48f * v, 1};
        Colour joint{0.22f, 0.2f, 0.19f, 1};
        return Mix(joint, stone, mortar);
    });
    return c;
}

}  // namespace artgen
