// Where a picture with see-through parts holds any colour, so that a sprite's quad can be cut to
// it: fire and smoke cover much of the screen, and every pixel of their quads is shaded, the
// clear ones too.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace ember::gl {

// Which blocks of 4 x 4 texels hold any alpha above zero (rows from the picture's bottom).
struct AlphaBlocks {
    static constexpr int kBlock = 4;
    int columns = 0, rows = 0;
    std::vector<unsigned char> filled;  // columns * rows, 1 where a texel shows

    // From RGBA pixels, bottom row first; empty when every texel is opaque.
    static AlphaBlocks Of(const unsigned char* rgba, int width, int height);
    bool Empty() const { return filled.empty(); }
};

// The part of `uvRect` (x, y, width, height in the texture) whose texels show, as fractions of
// the rect (x0, y0, x1, y1), a block wider on each side for the filtering and the smaller mip
// levels; the whole rect when the picture has no see-through parts or the rect leaves 0..1;
// x1 <= x0 when nothing in it shows.
glm::vec4 VisiblePart(const AlphaBlocks& blocks, const glm::vec4& uvRect);

}  // namespace ember::gl
