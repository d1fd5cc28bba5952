// State dump: every live Animator's state, so scenario runs can see what the animations did.
#include "platform/animator.h"
#include "platform/node.h"
#include "platform/state_dump.h"
#include "platform/world.h"

namespace ember {

static DumpSectionRegistrar animators("animators", [](World& w) -> Value {
    Value::List list;
    for (Animator* a : w.FindBehaviours<Animator>()) {
        list.push_back(Value::Record{{"node", a->GetNode().PathName()},
                                     {"controller", a->controller.name},
                                     {"state", a->CurrentStateName()},
                                     {"normalizedTime", a->GetCurrentNormalizedTime()},
                                     {"playing", a->IsPlaying()}});
    }
    return list;
});

}  // namespace ember
