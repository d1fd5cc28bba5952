// Rooms on the page: a link "...#room=<code>" opens that room (a bad code is said on the page and
// the menu opens as usual), "Share" copies such a link to this page, and "Paste code" asks for a
// code with the browser's own prompt.
#pragma once

namespace ember {
class World;
}

namespace ember::web {

void InstallRoomClipboard();
void OpenRoomFromAddress(World& world);

}  // namespace ember::web
