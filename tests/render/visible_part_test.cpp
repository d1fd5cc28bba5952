// A sprite's quad is cut to where its frame shows: never smaller than what shows (plus a block for
// the filtering), the whole frame for an opaque picture, nothing for a frame that is all clear.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/gl/visible_part.h"

using namespace ember::gl;

namespace {

// A 16 x 16 sheet of 2 x 2 frames (8 x 8 texels each), clear but for a 2 x 3 patch in the
// bottom-right frame at texels x 12..13, y 2..4 (rows from the bottom).
std::vector<unsigned char> Sheet() {
    std::vector<unsigned char> px(16 * 16 * 4, 0);
    for (int y = 2; y <= 4; ++y) {
        for (int x = 12; x <= 13; ++x) px[(y * 16 + x) * 4 + 3] = 200;
    }
    return px;
}

TEST(VisiblePart, CutsAFrameToWhatShowsAndABlockMore) {
    std::vector<unsigned char> px = Sheet();
    AlphaBlocks blocks = AlphaBlocks::Of(px.data(), 16, 16);
    ASSERT_FALSE(blocks.Empty());
    struct Case {
        glm::vec4 uvRect, expected;
    } cases[] = {
        // The patch's blocks are columns 3, rows 0..1; a block more each side, clipped to the frame.
        {{0.5f, 0.0f, 0.5f, 0.5f}, {0.0f, 0.0f, 1.0f, 1.0f}},
        // Clear frames give nothing.
        {{0.0f, 0.0f, 0.5f, 0.5f}, {0, 0, 0, 0}},
        {{0.0f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 0}},
        // The whole sheet: columns 2..4 of 4 (clipped), rows 0..2 of 4.
        {{0.0f, 0.0f, 1.0f, 1.0f}, {0.5f, 0.0f, 1.0f, 0.75f}},
        // A rect leaving the texture (a scrolled offset) is not cut.
        {{0.75f, 0.0f, 0.5f, 0.5f}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        glm::vec4 got = VisiblePart(blocks, c.uvRect);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got[i], c.expected[i]) << "rect " << c.uvRect.x << "," << c.uvRect.y << " [" << i << "]";
    }
}

TEST(VisiblePart, AnOpaquePictureKeepsItsWholeQuad) {
    std::vector<unsigned char> px(8 * 8 * 4, 255);
    AlphaBlocks blocks = AlphaBlocks::Of(px.data(), 8, 8);
    EXPECT_TRUE(blocks.Empty());
    EXPECT_EQ(VisiblePart(blocks, {0.25f, 0.25f, 0.5f, 0.5f}), glm::vec4(0, 0, 1, 1));
}

}  // namespace
