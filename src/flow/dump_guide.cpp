// State dump key `guide`: the first level's ghost finger (shown or not) and the mechanic caption
// up now (its key, or null).
#include "flow/mechanic_captions.h"
#include "flow/swipe_ghost.h"
#include "platform/state_dump.h"
#include "platform/world.h"

namespace ember {

namespace {

Value BuildGuide(World& w) {
    SwipeGhost* ghost = w.FindBehaviour<SwipeGhost>();
    MechanicCaptions* captions = w.FindBehaviour<MechanicCaptions>();
    if (!ghost && !captions) return Value();
    Value caption;
    if (captions && !captions->ShownKey().empty()) caption = captions->ShownKey();
    return Value::Record{{"ghost", ghost && ghost->Showing()}, {"caption", caption}};
}

DumpSectionRegistrar guideSection("guide", BuildGuide);

}  // namespace

}  // namespace ember
