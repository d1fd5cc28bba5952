// The board and fire behaviours the runner reads.
#pragma once

#include "board/object_on_grid_child.h"
#include "board/tile.h"
#include "fire/burnable_script.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "platform/node.h"
