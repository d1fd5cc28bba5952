// Where the unlit background can show at all: the floor in front of it covers whole rows of the
// screen (the lower part, looking down on the board), and a background drawn there would only be
// rasterised for the depth test to throw away. On a software rasteriser that was a fifth of
// the frame's fragments.
#pragma once

#include <vector>

#include "frontend/gl/draw_list.h"

namespace ember::gl {

struct RowBand {
    int y0 = 0, y1 = 0;  // rows y0 <= y < y1, from the bottom
};

// The rows of a `width` x `height` picture where `background` (a flat mesh) may be seen past the
// floors among `room` (flat room-sized meshes below the camera); only the part of a floor on the
// camera's side of the background hides it. All rows when no floor covers whole rows, or when
// uncovered rows lie both above and below.
RowBand BackgroundRows(const std::vector<const MeshDraw*>& room, const MeshDraw& background,
                       const ViewDraw& view, int width, int height);

}  // namespace ember::gl
