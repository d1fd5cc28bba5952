// A small board built from a picture, as scene text. Rows run from north (first) to south;
// columns from west (x 0) to east. Cells:
//   '#' no tile       '.' an empty floor tile      'S' the start object     'G' the goal
//   'W' 'V' water barrels       'a'..'z' a 1x1 burnable side table (part node named by its letter)
//   'A'..'R' parts of one grid object per letter (part nodes "A0", "A1", ... in reading order)
// Every burnable passes fire on through all four sides. The runner is the real runner template.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ember {
namespace board_fixture {

inline std::string Cell(int x, int z) { return std::to_string(x) + " " + std::to_string(z); }

inline std::string Tile(int x, int z) {
    std::ostringstream s;
    s << R"({"name": "Tile )" << Cell(x, z) << R"(", "template": "board/floor_tile", "position": [)"
      << x << ", 0, " << z << "]}";
    return s.str();
}

// One grid object at `origin` with parts at the given cells.
inline std::string Object(const std::string& name, const std::string& mesh,
                          const std::vector<std::pair<int, int>>& cells,
                          const std::vector<std::string>& partNames, const std::string& partKinds) {
    std::ostringstream s;
    int ox = cells[0].first, oz = cells[0].second;
    s << R"({"name": ")" << name << R"( obj", "position": [)" << ox << ", 1, " << oz
      << R"(], "components": [{"kind": "ObjectOnGrid", "myMoveType": "NotMovable"},)"
      << R"({"kind": "MeshRenderer", "mesh": ")" << mesh << R"("}], "children": [)";
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) s << ",";
        s << R"({"name": ")" << partNames[i] << R"(", "position": [)" << cells[i].first - ox
          << ", 0, " << cells[i].second - oz << R"(], "components": [{"kind": "ObjectOnGridChild"})"
          << partKinds << "]}";
    }
    s << "]}";
    return s.str();
}

inline const char* kBurnable =
    R"(, {"kind": "Burnable_Script", "myFireParticles": "effects/fire",)"
    R"( "myBurnDirections": {"forward": true, "backward": true, "left": true, "right": true}})";

inline const char* kBarrel =
    R"(, {"kind": "Burnable_Script", "myFireParticles": "effects/fire", "myIsWaterBarrel": true,)"
    R"( "myBurnDirections": {"forward": true, "backward": true, "left": true, "right": true}})";

// With `withManager` the scene holds the game manager too (win and lose screens).
inline std::string SceneText(const std::vector<std::string>& rows, float speed,
                             bool withManager = false) {
    const int depth = static_cast<int>(rows.size());
    std::vector<std::string> tiles, objects;
    std::map<char, std::vector<std::pair<int, int>>> multi;
    for (int r = 0; r < depth; ++r) {
        const int z = depth - 1 - r;
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
            char c = rows[r][x];
            if (c == '#') continue;
            tiles.push_back(Tile(x, z));
            std::string name(1, c);
            if (c == 'S')
                objects.push_back(Object(name, "start_object", {{x, z}}, {name},
                                         R"(, {"kind": "StartObject_Script"})"));
            else if (c == 'G')
                objects.push_back(
                    Object(name, "goal", {{x, z}}, {name}, R"(, {"kind": "GoalObject"})"));
            else if (c == 'W' || c == 'V')
                objects.push_back(Object(name, "water_barrel", {{x, z}}, {name}, kBarrel));
            else if (c >= 'a' && c <= 'z')
                objects.push_back(Object(name, "table", {{x, z}}, {name}, kBurnable));
            else if (c >= 'A' && c <= 'R')
                multi[c].push_back({x, z});
        }
    }
    for (auto& [c, cells] : multi) {
        std::vector<std::string> names;
        for (size_t i = 0; i < cells.size(); ++i)
            names.push_back(std::string(1, c) + std::to_string(i));
        objects.push_back(Object(std::string(1, c), "SM_bench_1x3", cells, names, kBurnable));
    }
    std::ostringstream s;
    s << R"({"nodes": [)";
    if (withManager) s << R"({"name": "Game Manager", "template": "game_manager"},)";
    s << R"({"name": "Board", "components": [{"kind": "TileManager"}], "children": [)";
    for (size_t i = 0; i < tiles.size(); ++i) s << (i ? "," : "") << tiles[i];
    s << R"(]}, {"name": "Furniture", "children": [)";
    for (size_t i = 0; i < objects.size(); ++i) s << (i ? "," : "") << objects[i];
    s << R"(]}, {"name": "Runner", "template": "runner", "components": [)"
      << R"({"kind": "CharacterMoveScript", "mySpeed": )" << speed << "}]}";
    s << "]}";
    return s.str();
}

}  // namespace board_fixture
}  // namespace ember
