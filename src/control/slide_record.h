// Where a made slide is kept, found through the world's lookups: flow/'s SlideHistory (undo,
// redo and the slide counter).
#pragma once

#include "board/board_snapshot.h"
#include "board/neighbor_direction.h"
#include "platform/behaviour.h"

namespace ember {

class ObjectOnGrid;

class SlideRecord : public Behaviour {
public:
    // The board as it was before `aObject` slid one tile towards `aDirection`.
    virtual void RecordSlide(BoardSnapshot aBefore, ObjectOnGrid* aObject, NeighborDirection aDirection) = 0;
};

}  // namespace ember
