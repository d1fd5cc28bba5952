// A world's one live behaviour of a role (its game manager, its sound manager), kept as one of
// the world's services: two worlds in one process never see each other's, and a fresh world
// starts with none.
#pragma once

#include "platform/ref.h"
#include "platform/world.h"

namespace ember {

template <class T>
struct WorldSlot {
    Ref<T> live;  // reads as none once its node is gone

    static T* Of(World& world) { return world.Service<WorldSlot>().live.Get(); }
    // Takes the slot for `b` unless another live one holds it; true when `b` holds it.
    static bool Claim(World& world, T* b) {
        Ref<T>& live = world.Service<WorldSlot>().live;
        if (!live) live = b;
        return live.Get() == b;
    }
};

}  // namespace ember
