// The state dump's "rooms": the Rooms screen as it stands (null elsewhere).
#include "editor/editor_session.h"
#include "editor/room_screen.h"
#include "platform/clipboard.h"
#include "platform/state_dump.h"
#include "platform/world.h"

#include <string>

namespace ember {
namespace {

DumpSectionRegistrar rooms("rooms", [](World& w) -> Value {
    RoomScreen* screen = w.FindBehaviour<RoomScreen>();
    if (!screen) return Value();
    const EditorSession& s = EditorSession::Of(w);
    Value::List pieces;  // where each piece of the room being edited stands, "x z"
    for (const auto& p : s.edit.Room().pieces) pieces.push_back(std::to_string(p.at.x) + " " + std::to_string(p.at.z));
    return Value::Record{{"page", screen->Editing() ? "editor" : "list"},
                         {"status", s.status},
                         {"proof", screen->ProofState()},
                         {"par", s.edit.Room().par},
                         {"storedId", s.storedId},
                         {"pieces", pieces},
                         {"canUndo", s.edit.CanUndo()}};
});

}  // namespace
}  // namespace ember
