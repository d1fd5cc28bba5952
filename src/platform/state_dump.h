// Sections of the state dump (--dump-state): each subsystem registers the keys it adds, as a
// value tree built from the live world. The frontend writes them out as one JSON object.
//
//   static DumpSectionRegistrar tiles("tiles", [](World& w) { ... return Value(list); });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/value.h"

namespace ember {

class World;

struct DumpSection {
    std::string key;
    std::function<Value(World&)> build;
};

std::vector<DumpSection>& DumpSections();
// The whole dump: every registered section plus the engine's own keys.
Value BuildStateDump(World& world);

struct DumpSectionRegistrar {
    DumpSectionRegistrar(const char* key, std::function<Value(World&)> build) {
        DumpSections().push_back({key, std::move(build)});
    }
};

}  // namespace ember
