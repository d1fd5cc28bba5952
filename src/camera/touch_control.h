// The player's touch control as the opening pan sees it: held off while the camera pans over
// the level and switched on when the pan is over (control/'s TouchInputHandler).
#pragma once

#include "platform/behaviour.h"

namespace ember {

class TouchControl : public Behaviour {};

}  // namespace ember
