// An empty behaviour that scenes may carry as a marker.
#pragma once

#include "platform/behaviour.h"
#include "platform/registry.h"

namespace ember {

class Test : public Behaviour {
public:
    static void Describe(Kind<Test>&) {}
};

}  // namespace ember
