// Gathers what the world shows this frame into a DrawList: the main camera, every active mesh
// renderer with its own material, the lights, the particles of every emitter, and the UI.
#pragma once

#include "frontend/gl/draw_list.h"

namespace ember {
class World;
}

namespace ember::gl {

// The 3D part: camera, meshes, lights, particles. `width` x `height` is the picture in pixels.
void CollectScene(const World& world, int width, int height, DrawList& out);
// The UI part: every UI root, lowest sort order first, its nodes in hierarchy order.
void CollectUi(const World& world, DrawList& out);

}  // namespace ember::gl
