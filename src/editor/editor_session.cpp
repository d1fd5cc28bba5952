/*
 * Fetches the editor's one shared session from the world's services.
 */
#include "editor/editor_session.h"

#include "platform/world.h"

namespace ember {

EditorSession& EditorSession::Of(World& aWorld) { return aWorld.Service<EditorSession>(); }

}  // namespace ember
