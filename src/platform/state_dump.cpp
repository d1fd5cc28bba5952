/*
 * Gathers the state of a running world into one record: the scene and clocks, then the registered
 * sections, then preferences, log lines and live counts. Sections add themselves through registrar
 * objects, and their builders run only when a dump is made.
 */
#include "platform/state_dump.h"

#include "platform/prefs.h"
#include "platform/world.h"

namespace ember {

std::vector<DumpSection>& DumpSections() {
    // Created on first use, so registrars that run during static initialisation in other source
    // files find it ready whatever their order.
    static std::vector<DumpSection> sections;
    return sections;
}

Value BuildStateDump(World& world) {
    Value::Record out;
    out.emplace_back("scene", world.ActiveSceneName());
    out.emplace_back("frame", static_cast<double>(world.GetTime().frameCount));
    out.emplace_back("time", world.GetTime().time);
    for (const auto& s : DumpSections()) out.emplace_back(s.key, s.build(world));
    Value::Record prefs;
    for (const auto& [k, v] : world.Prefs().Ints()) prefs.emplace_back(k, Value(v));
    for (const auto& [k, v] : world.Prefs().Strings()) prefs.emplace_back(k, Value(v));
    out.emplace_back("prefs", Value(std::move(prefs)));
    Value::List log;
    for (const auto& l : world.Log().Lines()) log.push_back(Value(l));
    out.emplace_back("log", Value(std::move(log)));
    out.emplace_back("liveNodes", world.LiveNodeCount());
    out.emplace_back("pendingRoutines", static_cast<double>(world.PendingRoutineCount()));
    return Value(std::move(out));
}

}  // namespace ember
