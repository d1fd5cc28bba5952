// Rooms on the page: a link "...#room=<code>" opens that room, on opening the page or later in
// the open page (a bad code is said on the page and the game goes on as it was); "Share"
// copies such a link to this page, and "Paste code" asks for a code with the browser's prompt.
#pragma once

namespace ember {
class World;
}

namespace ember::web {

void InstallRoomClipboard();
// Opens the room of the page's address, now and whenever a room link changes it.
void OpenRoomLinks(World& world);

}  // namespace ember::web
