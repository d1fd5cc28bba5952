#include "editor/editor_session.h"

namespace ember {

EditorSession& EditorSession::Get() {
    static EditorSession session;
    return session;
}

}  // namespace ember
