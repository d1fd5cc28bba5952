// The board and fire behaviours the runner reads. Until both have landed the runner compiles
// without them and simply waits (EMBER_CHARACTER_HAS_PARTNERS unset).
#pragma once

#if __has_include("board/tile.h") && __has_include("board/object_on_grid_child.h") && \
    __has_include("fire/burnable_script.h") && __has_include("fire/start_object_script.h") && \
    __has_include("fire/goal_object.h")
#define EMBER_CHARACTER_HAS_PARTNERS 1
#include "board/object_on_grid_child.h"
#include "board/tile.h"
#include "fire/burnable_script.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#endif

#include "platform/node.h"

namespace ember {

// Partners hand out nodes and tiles either as raw pointers or as references; the runner only
// needs the live object or none.
template <class T>
T* Live(T* p) {
    return p;
}
template <class T>
T* Live(const Ref<T>& r) {
    return r.Get();
}

}  // namespace ember
