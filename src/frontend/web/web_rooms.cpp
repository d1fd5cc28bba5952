#include "frontend/web/web_rooms.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "frontend/web/web_storage.h"
#include "platform/clipboard.h"
#include "platform/log.h"
#include "platform/world.h"
#include "rooms/room_code.h"
#include "rooms/room_opening.h"
#include "rooms/room_play.h"

namespace ember::web {
namespace {

EM_JS(char*, AddressHash, (), {
    return allocateUTF8(String(location.hash || '').slice(0, 4096));
});

// The link to this page with the fragment; kept on the page for the test and shown if the
// browser will not take it onto the clipboard.
EM_JS(void, CopyLink, (const char* text, const char* fragment), {
    var t = UTF8ToString(text), f = UTF8ToString(fragment);
    var link = f ? location.origin + location.pathname + '#' + f : t;
    Module.emberLastCopied = link;
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(link).catch(function() { Module.emberNotice('Copy this link: ' + link); });
    } else {
        Module.emberNotice('Copy this link: ' + link);
    }
});

EM_JS(char*, AskForPaste, (), {
    var text = window.prompt('Paste a room code or link') || '';
    return allocateUTF8(String(text).slice(0, 4096));
});

// A room link opened while the page is already open changes only the address's fragment.
EM_JS(void, ListenForRoomLinks, (), {
    window.addEventListener('hashchange', function() {
        if (String(location.hash).indexOf('#room=') === 0) Module._ember_room_link();
    });
});

World* gWorld = nullptr;

std::string Take(char* p) {
    std::string s = p ? p : "";
    std::free(p);
    return s;
}

void OpenRoomFromAddress(World& world) {
    std::string hash = Take(AddressHash());
    if (hash.rfind("#room=", 0) != 0) return;
    // Proven in slices: the page keeps drawing while a large room is proven.
    auto refuse = [&world](const std::string& why) {
        world.Log().Error("Room link: " + why);
        ShowNotice(why);
    };
    std::string error;
    if (!rooms::RoomCodeOpening::Start(world, hash, refuse, error)) refuse(error);
}

}  // namespace

void InstallRoomClipboard() {
    ClipboardHandlers h;
    h.copy = [](const std::string& text, const std::string& fragment) { CopyLink(text.c_str(), fragment.c_str()); };
    h.paste = [](std::string&) { return Take(AskForPaste()); };
    SetClipboardHandlers(std::move(h));
}

void OpenRoomLinks(World& world) {
    gWorld = &world;
    ListenForRoomLinks();
    OpenRoomFromAddress(world);
}

}  // namespace ember::web

// Called by the page when the address's fragment changes to a room link.
extern "C" EMSCRIPTEN_KEEPALIVE void ember_room_link() {
    if (ember::web::gWorld) ember::web::OpenRoomFromAddress(*ember::web::gWorld);
}
