/*
 * Registers the two kinds whose headers hold all their code.
 */
#include "control/swipe_input.h"
#include "control/test.h"

namespace ember {

EMBER_REGISTER_KIND(SwipeInput);
EMBER_REGISTER_KIND(Test);

}  // namespace ember
