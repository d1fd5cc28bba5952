/*
 * Writes a room out as scene text by joining strings, then reads that text back through the scene
 * parser. RoomSceneText checks the room, makes one node for each tile and piece, works out the
 * camera and lights from the board's size, and ends with the record holding the room's code. Nodes
 * refer to each other by name paths, so a name made in one place must match the path written in
 * another. BuildRoomScene wraps this for callers that want the parsed scene and a reason on
 * failure.
 */
#include "rooms/room_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/content.h"
#include "rooms/room_code.h"

namespace ember::rooms {

namespace {

// A little JSON writer: the scene holds only names this file makes and numbers.
struct Json {
    std::string text;
    bool first = true;

    static std::string Num(double v) {
        // Rounding noise and negative zero become a plain 0; -0.0000001 would otherwise print as
        // -1e-07.
        if (std::fabs(v) < 5e-7) v = 0;
        char buf[32];
        // Six significant digits, so 1/3 prints as 0.333333; even with a sign and an exponent this
        // fits the buffer.
        std::snprintf(buf, sizeof buf, "%.6g", v);
        return buf;
    }
    static std::string Str(const std::string& s) {
        std::string out = "\"";
        for (char c : s) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }
    static std::string Vec(double x, double y, double z) { return "[" + Num(x) + ", " + Num(y) + ", " + Num(z) + "]"; }
};

// An object of "key": value pairs, values already written.
std::string Obj(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out = "{";
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? ", " : "") + Json::Str(fields[i].first) + ": " + fields[i].second;
    return out + "}";
}
// `indent` is the depth of the closing bracket; items sit two spaces deeper. The last item gets no
// comma, since JSON does not allow a trailing one.
std::string List(const std::vector<std::string>& items, const std::string& indent = "") {
    if (items.empty()) return "[]";
    std::string out = "[\n";
    for (size_t i = 0; i < items.size(); ++i) out += indent + "  " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    return out + indent + "]";
}

// The turn about y that lays a piece's parts (local +x) along each board direction.
const double kTurns[kRoomDirCount] = {0, 90, 180, -90};

std::string TileName(Cell c) { return "Tile " + std::to_string(c.x) + " " + std::to_string(c.z); }
// Things standing on a tile add 1 to this, so a piece sits at y 1 on a flat tile and at y 2 on a
// raised one.
double Height(const Room& r, Cell c) { return r.TileAt(c) == TileKind::Raised ? 1.0 : 0.0; }

// A dry part has burning switched off altogether. Any other part lists just the sides whose bit is
// set in f.sides.
std::string FireOverride(const PartFire& f) {
    if (f.dry) return Obj({{"kind", Json::Str("Burnable_Script")}, {"myIsBurnable", "false"}});
    std::vector<std::pair<std::string, std::string>> sides;
    // Indexed by direction number, so the order must follow the room's direction constants, as
    // kTurns does.
    const char* names[kRoomDirCount] = {"right", "backward", "left", "forward"};
    for (int d : {kRoomNorth, kRoomSouth, kRoomEast, kRoomWest})
        if (f.sides & (1u << d)) sides.push_back({names[d], "true"});
    return Obj({{"kind", Json::Str("Burnable_Script")}, {"myBurnDirections", Obj(sides)}});
}

// A piece is its kind's template plus what differs: place, turn, whether it slides, its gate and
// its parts' fire.
std::string PieceNode(const Room& r, const RoomPiece& p, const std::string& name) {
    const PieceKindInfo& info = KindInfo(p.kind);
    std::vector<std::pair<std::string, std::string>> f = {
        {"name", Json::Str(name)},
        {"template", Json::Str(info.templateName)},
        {"position", Json::Vec(p.at.x, Height(r, p.at) + 1, p.at.z)}};
    // A piece's parts already lie along east unturned, so that direction needs no rotation.
    if (p.dir != kRoomEast) f.push_back({"rotation", Json::Vec(0, kTurns[p.dir], 0)});
    std::vector<std::string> comps = {Obj({{"kind", Json::Str("ObjectOnGrid")},
                                           {"myMoveType", Json::Str(p.movable ? "Sliding" : "NotMovable")}})};
    // The plate is found by its node path: one at x 3, z 1 becomes "Board/Tile 3 1". This holds
    // only while the tiles are children of "Board" and both places use TileName.
    if (p.gate)
        comps.push_back(Obj({{"kind", Json::Str("PressurePlateGate")},
                             {"myPressurePlate", Json::Str("Board/" + TileName(p.plate))},
                             {"myMoveDirection", Json::Str(NeighborDirectionName(DirectionAt(p.gateDir)))},
                             {"myMoveDistance", std::to_string(p.gateDistance)}}));
    f.push_back({"components", List(comps, "        ")});
    // Parts are written only when they differ from what MakePiece gives for this kind and
    // direction; otherwise the template stands as it is. Water barrels get no part overrides.
    // Children are named from "Part 0" in the order of p.parts.
    if (p.kind != PieceKind::WaterBarrel && p.parts != MakePiece(p.kind, p.at, p.dir).parts) {
        std::vector<std::string> parts;
        for (size_t k = 0; k < p.parts.size(); ++k)
            parts.push_back(Obj({{"name", Json::Str("Part " + std::to_string(k))},
                                 {"components", "[" + FireOverride(p.parts[k]) + "]"}}));
        f.push_back({"children", List(parts, "        ")});
    }
    return Obj(f);
}

}  // namespace

std::vector<std::string> PieceNodeNames(const Room& r) {
    // A label not yet seen starts at 0 and is raised before use, so pieces labelled A, B, A become
    // "A 1", "B 1", "A 2".
    std::map<std::string, int> counters;
    std::vector<std::string> names;
    for (const RoomPiece& p : r.pieces) {
        std::string label = KindInfo(p.kind).label;
        names.push_back(label + " " + std::to_string(++counters[label]));
    }
    return names;
}

// The empty string is the only sign of failure here; RoomStore::Save relies on it to refuse a
// room.
std::string RoomSceneText(const Room& r) {
    if (!ValidateRoom(r).empty()) return "";
    // Tiles sit at whole coordinates from 0, so the middle is half of the last index: width 5
    // gives 2, width 4 gives 1.5.
    const double cx = (r.width - 1) / 2.0, cz = (r.depth - 1) / 2.0;
    const int span = std::max(r.width, r.depth);

    std::vector<std::string> tiles;
    for (int z = 0; z < r.depth; ++z)
        for (int x = 0; x < r.width; ++x) {
            TileKind t = r.TileAt({x, z});
            // No node is made, which leaves a hole in the board.
            if (t == TileKind::None) continue;
            const char* tmpl = t == TileKind::Bonus    ? "board/bonus_tile"
                               : t == TileKind::Raised ? "board/raised_tile"
                               : t == TileKind::Plate  ? "board/pressure_plate"
                                                       : "board/floor_tile";
            tiles.push_back(Obj({{"name", Json::Str(TileName({x, z}))},
                                 {"template", Json::Str(tmpl)},
                                 {"position", Json::Vec(x, Height(r, {x, z}), z)}}));
        }
    std::vector<std::string> boardComps = {Obj({{"kind", Json::Str("TileManager")}}),
                                           Obj({{"kind", Json::Str("Animator")}})};
    // With a par of 0 the board carries no LevelPar component at all.
    if (r.par > 0) boardComps.push_back(Obj({{"kind", Json::Str("LevelPar")}, {"myPar", std::to_string(r.par)}}));

    std::vector<std::string> furniture;
    std::vector<std::string> names = PieceNodeNames(r);
    // names has one entry for each piece in the same order, so the index is shared.
    for (size_t i = 0; i < r.pieces.size(); ++i) furniture.push_back(PieceNode(r, r.pieces[i], names[i]));

    // One unit above the start tile; the runner is placed a further 0.35 up, over the start
    // object.
    const double startY = Height(r, r.start) + 1;
    // The camera looks north, down at 55 degrees, lifted for bigger boards; past 6 tiles it
    // stays closer and the player pans (the board framing then sets the distance per screen).
    const double lift = span <= 6 ? span : 4.0;
    // A span of 5 gives a lift of 5 and a height of 7.35; a span of 8 is held to a lift of 4 and a
    // height of 6.2.
    const double camY = 1.6 + 1.15 * lift;
    // Stepping back by height / tan(55) makes the view's centre line meet y 0 at the board's
    // middle: from 7.35 up, that is about 5.15 back.
    const double camBack = camY / std::tan(55.0 * 3.14159265358979 / 180.0);
    // How far the camera may pan from the middle, zero up to a span of 6. A board 8 wide and 4
    // deep gets 3 across and, by the lower limit, 1.5 in depth.
    double bx = 0, bz = 0;
    if (span > 6) {
        bx = std::max(1.5, r.width / 2.0 - 1);
        bz = std::max(1.5, r.depth / 2.0 - 1);
    }

    // The names here are also addresses: myPlayerCamera needs "Main Camera" under "Camera Rig",
    // and gates need "Board". "Room Record" must stay a root node, because the store looks for the
    // code among the roots' components only. The hearth light and the background move with the
    // board: a 5 by 5 room has the light at height 4 with range 12, and the background at z 10.7.
    std::vector<std::string> nodes = {
        Obj({{"name", Json::Str("Game Manager")}, {"template", Json::Str("game_manager")}}),
        Obj({{"name", Json::Str("Board")}, {"components", List(boardComps, "    ")}, {"children", List(tiles, "    ")}}),
        Obj({{"name", Json::Str("Furniture")}, {"children", List(furniture, "    ")}}),
        Obj({{"name", Json::Str("Start Object")}, {"template", Json::Str("start_object")},
             {"position", Json::Vec(r.start.x, startY, r.start.z)}}),
        Obj({{"name", Json::Str("Goal")}, {"template", Json::Str("goal")},
             {"position", Json::Vec(r.goal.x, Height(r, r.goal) + 1, r.goal.z)}}),
        Obj({{"name", Json::Str("Runner")}, {"template", Json::Str("runner")},
             {"position", Json::Vec(r.start.x, startY + 0.35, r.start.z)}}),
        Obj({{"name", Json::Str("Camera Rig")},
             {"position", Json::Vec(cx, camY, cz - camBack)},
             {"rotation", Json::Vec(55, 0, 0)},
             {"components",
              "[" + Obj({{"kind", Json::Str("TouchInputHandler")}, {"myPlayerCamera", Json::Str("Camera Rig/Main Camera")},
                         {"mySwipeThreshold", "1"}, {"myLongPressTime", "1"}, {"myExitCameraModeByReleasing", "true"},
                         {"groundZ", "0"}, {"myCameraBounds", Json::Vec(bx, 0, bz)}, {"enabled", "false"}}) +
                  ", " + Obj({{"kind", Json::Str("CameraFollowScript")}, {"myLerpMultiplier", "0.7"}, {"myCameraFollowFoV", "45"}}) +
                  ", " + Obj({{"kind", Json::Str("CameraStartPan")}, {"myPanSpeed", "0.3"}, {"myStartDelay", "1"}, {"myGoalDelay", "1"}}) +
                  ", " + Obj({{"kind", Json::Str("BoardFraming")}}) + "]"},
             {"children", "[" + Obj({{"name", Json::Str("Main Camera")},
                                     {"components", "[" + Obj({{"kind", Json::Str("Camera")}, {"fieldOfView", "60"}, {"isMain", "true"}}) + "]"}}) + "]"}}),
        Obj({{"name", Json::Str("Directional Light")}, {"rotation", Json::Vec(50, -30, 0)},
             {"components", "[" + Obj({{"kind", Json::Str("Light")}, {"type", Json::Str("Directional")},
                                       {"color", "[0.55, 0.6, 0.85, 1]"}, {"intensity", "0.6"}, {"castShadows", "true"}}) + "]"}}),
        Obj({{"name", Json::Str("Hearth Light")}, {"position", Json::Vec(cx, 3 + span * 0.2, cz)},
             {"components", "[" + Obj({{"kind", Json::Str("Light")}, {"type", Json::Str("Point")},
                                       {"color", "[1, 0.62, 0.3, 1]"}, {"intensity", "1.4"}, {"range", Json::Num(6 + span * 1.2)}}) + "]"}}),
        Obj({{"name", Json::Str("BackgroundPrefab")}, {"template", Json::Str("background")},
             {"position", Json::Vec(cx, 0, cz + r.depth / 2.0 + 6.2)},
             {"components", "[" + Obj({{"kind", Json::Str("BackgroundColorScript")}, {"color1", "[0.3, 0.2, 0.46]"},
                                       {"color2", "[0.14, 0.16, 0.4]"}, {"cameraColor", "[0.18, 0.16, 0.34]"}}) + "]"}}),
        Obj({{"name", Json::Str("Room")},
             {"children", "[" + Obj({{"name", Json::Str("Room Floor")}, {"position", Json::Vec(cx, 0.25, cz)},
                                     {"components", "[" + Obj({{"kind", Json::Str("MeshRenderer")}, {"mesh", Json::Str("room_floor")},
                                                               {"texture", Json::Str("wood")}}) + "]"}}) + "]"}}),
        Obj({{"name", Json::Str("Canvas")},
             {"components", "[" + Obj({{"kind", Json::Str("UIRoot")}, {"referenceResolution", "[1280, 720]"}, {"sortOrder", "5"}}) + "]"}}),
        Obj({{"name", Json::Str("Room Record")},
             {"components", "[" + Obj({{"kind", Json::Str("RoomRecord")}, {"myCode", Json::Str(EncodeRoom(r))}}) + "]"}}),
    };
    return "{\n  \"nodes\": " + List(nodes, "  ") + "\n}\n";
}

bool BuildRoomScene(const Room& room, const std::string& file, SceneDesc& out, std::string& error) {
    // Checked here to give the room's own reason; RoomSceneText would only return an empty text,
    // and the error would then come from parsing that.
    if (std::string why = ValidateRoom(room); !why.empty()) {
        error = file + ": " + why;
        return false;
    }
    return ParseSceneText(RoomSceneText(room), file, out, error);
}

}  // namespace ember::rooms
