/*
 * Keeps rooms as scene texts under numeric ids, in files or, when the folder is empty, in a map
 * shared by the whole process. Save builds the text with RoomSceneText; Load takes the text from
 * ReadText, finds the room's code in it and decodes the room from that alone. List goes through
 * Load for each id, and Find and Save build on List. File names and scene names share one parser,
 * so both accept the same ids.
 */
#include "rooms/room_store.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/content.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/prefs.h"
#include "rooms/room_code.h"
#include "rooms/room_scene.h"

namespace ember::rooms {

namespace fs = std::filesystem;

namespace {

// The largest six-digit number, matching the digit limit in IdOfFileName, so an id that can be
// saved can also be found again.
constexpr int kMaxId = 999999;
// A room's scene is a few kilobytes; anything much larger was not written by the game.
constexpr size_t kMaxRoomFileBytes = 256 * 1024;

// "room-<digits>.scene" with no leading zero: the only names the store reads.
int IdOfFileName(const std::string& name) {
    const std::string head = "room-", tail = ".scene";
    // The length must exceed head and tail together, which leaves at least one digit for the tests
    // below.
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return 0;
    std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    // Six digits at most keeps stoi within range. Refusing a leading zero gives each id a single
    // file name and leaves 0 free to mean no id: "room-12.scene" gives 12, "room-012.scene" gives
    // 0.
    if (digits.size() > 6 || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(digits);
}

// The room a scene text holds, by the code of its RoomRecord.
bool RoomOfSceneText(const std::string& text, const std::string& file, Room& out, std::string& error) {
    // Only root nodes are searched, and the first text myCode found decides: if it does not
    // decode, no later record is tried.
    SceneDesc desc;
    if (!ParseSceneText(text, file, desc, error)) return false;
    for (const NodeDesc& n : desc.roots)
        for (const ComponentDesc& c : n.components)
            if (c.kind == "RoomRecord")
                for (const auto& [field, value] : c.fields)
                    if (field == "myCode" && value.IsString()) {
                        if (DecodeRoom(value.AsString(), out, error)) return true;
                        error = file + ": " + error;
                        return false;
                    }
    error = file + ": holds no room";
    return false;
}

// Without a folder the rooms live here until the game closes, shared by every store.
std::map<int, std::string>& Memory() {
    // Ordered by id, which List and Save both count on.
    static std::map<int, std::string> rooms;
    return rooms;
}

}  // namespace

std::string RoomStore::FolderBeside(const PreferenceStore& prefs) {
    if (prefs.Path().empty()) return "";
    return (fs::path(prefs.Path()).parent_path() / "rooms").string();
}

RoomStore::RoomStore(std::string folder) : folder_(std::move(folder)) {}

std::string RoomStore::PathOf(int id) const { return (fs::path(folder_) / ("room-" + std::to_string(id) + ".scene")).string(); }

std::string RoomStore::SceneName(int id) { return "Room_" + std::to_string(id); }

int RoomStore::IdOfScene(const std::string& sceneName) {
    if (sceneName.rfind("Room_", 0) != 0) return 0;
    // Borrows the file name rules: "Room_12" gives 12, while "Room_Trial" gives 0 because its tail
    // is not digits.
    return IdOfFileName("room-" + sceneName.substr(5) + ".scene");
}

bool RoomStore::ReadText(int id, std::string& text, std::string& error) const {
    if (id < 1 || id > kMaxId) {
        error = "no room " + std::to_string(id);
        return false;
    }
    if (folder_.empty()) {
        auto it = Memory().find(id);
        if (it == Memory().end()) {
            error = "no room " + std::to_string(id);
            return false;
        }
        text = it->second;
        return true;
    }
    // The size limit is passed to the reader, so an oversized file is an error here and is not
    // parsed.
    FileReadResult r = ReadWholeFile(PathOf(id), kMaxRoomFileBytes, text);
    if (!r.Ok()) {
        error = PathOf(id) + " " + r.reason;
        return false;
    }
    return true;
}

bool RoomStore::Load(int id, Room& out, std::string& error) const {
    std::string text;
    return ReadText(id, text, error) && RoomOfSceneText(text, PathOf(id), out, error);
}

std::vector<StoredRoom> RoomStore::List(std::vector<std::string>* problems) const {
    std::vector<int> ids;
    if (folder_.empty()) {
        for (const auto& [id, text] : Memory()) ids.push_back(id);
    } else {
        std::error_code ec;
        // A missing folder sets ec and the loop does not run, so it lists as empty rather than
        // failing.
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
            if (int id = IdOfFileName(it->path().filename().string()); id > 0) ids.push_back(id);
        // Directory order is unspecified; sorting gives the same order as the map in memory.
        std::sort(ids.begin(), ids.end());
    }
    std::vector<StoredRoom> out;
    for (int id : ids) {
        // Counts rooms that loaded, so unreadable files do not use up places.
        if (static_cast<int>(out.size()) >= kMaxStoredRooms) break;
        StoredRoom s;
        s.id = id;
        std::string error;
        if (Load(id, s.room, error))
            out.push_back(std::move(s));
        else if (problems)
            problems->push_back(error);
    }
    return out;
}

int RoomStore::Find(const Room& room) const {
    // Rooms are the same when their codes are, so whatever EncodeRoom writes takes part in the
    // comparison.
    std::string code = EncodeRoom(room);
    for (const StoredRoom& s : List())
        if (EncodeRoom(s.room) == code) return s.id;
    return 0;
}

int RoomStore::Save(int id, const Room& room, std::string& error) {
    // Built before anything is stored, so an invalid room leaves the old one under this id
    // untouched.
    std::string text = RoomSceneText(room);
    if (text.empty()) {
        error = "not a room yet: " + ValidateRoom(room);
        return 0;
    }
    std::vector<StoredRoom> all = List();
    if (id == 0) {
        if (static_cast<int>(all.size()) >= kMaxStoredRooms) {
            error = "there are " + std::to_string(kMaxStoredRooms) + " rooms already: remove one first";
            return 0;
        }
        // A new id is one past the highest in use, and gaps are not filled: 1, 2 and 5 give 6, an
        // empty store gives 1. File names are scanned instead of using List, so a file that cannot
        // be read still keeps its number and is not overwritten.
        int last = 0;
        if (folder_.empty()) {
            if (!Memory().empty()) last = Memory().rbegin()->first;
        } else {
            std::error_code ec;
            for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
                last = std::max(last, IdOfFileName(it->path().filename().string()));
        }
        id = last + 1;
    }
    // Also stops a new id that has run past kMaxId.
    if (id < 1 || id > kMaxId) {
        error = "no room " + std::to_string(id);
        return 0;
    }
    if (folder_.empty()) {
        Memory()[id] = text;
        return id;
    }
    std::error_code ec;
    // The result is not tested: if the folder cannot be made, the write below fails and reports
    // it.
    fs::create_directories(folder_, ec);
    std::string path = PathOf(id), why;
    if (!ReplaceFile(path, text, why)) {
        error = "cannot write " + path + " (" + why + ")";
        return 0;
    }
    return id;
}

bool RoomStore::Remove(int id, std::string& error) {
    if (folder_.empty()) {
        if (Memory().erase(id) == 0) {
            error = "no room " + std::to_string(id);
            return false;
        }
        return true;
    }
    std::error_code ec;
    // The range is tested before a path is made. Removing a file that does not exist returns false
    // with ec clear, so the message then has no reason in brackets.
    if (id < 1 || id > kMaxId || !fs::remove(PathOf(id), ec)) {
        error = "cannot remove room " + std::to_string(id) + (ec ? " (" + ec.message() + ")" : "");
        return false;
    }
    return true;
}

}  // namespace ember::rooms
