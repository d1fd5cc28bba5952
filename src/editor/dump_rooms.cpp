// The state dump's "rooms": the Rooms screen as it stands (null elsewhere).
#include "editor/editor_session.h"
#include "editor/room_screen.h"
#include "platform/clipboard.h"
#include "platform/state_dump.h"
#include "platform/world.h"

namespace ember {
namespace {

DumpSectionRegistrar rooms("rooms", [](World& w) -> Value {
    RoomScreen* screen = w.FindBehaviour<RoomScreen>();
    if (!screen) return Value();
    const EditorSession& s = EditorSession::Get();
    return Value::Record{{"page", screen->Editing() ? "editor" : "list"},
                         {"status", s.status},
                         {"proof", screen->ProofState()},
                         {"par", s.edit.Room().par},
                         {"storedId", s.storedId}};
});

}  // namespace
}  // namespace ember
