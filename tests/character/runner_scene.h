// The runner's test scene: a board picture (support/board_picture.h) with pieces drawn on it.
// Pieces on the picture's floor tiles:
//   'S' the start object     'G' the goal     'W' 'V' water barrels
//   'a'..'z' a 1x1 burnable side table (part node named by its letter)
//   'A'..'R' parts of one grid object per letter (part nodes "A0", "A1", ... in reading order)
// Every burnable passes fire on through all four sides. The runner is the real runner template.
// The character bench draws its board with it too, so it holds no test framework.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "../support/board_picture.h"

namespace ember::testing {

// A burnable part that passes fire on through all four sides; `extra` adds fields.
inline std::string AllSidesBurnable(const std::string& extra = "") {
    return R"(, {"kind": "Burnable_Script", "myFireParticles": "effects/fire",)" + extra +
           R"( "myBurnDirections": {"forward": true, "backward": true, "left": true, "right": true}})";
}

// A fixed piece "<name> obj" with the mesh, its parts on the given cells (the first is its own).
inline std::string RunnerPiece(const std::string& name, const std::string& mesh,
                               const std::vector<PictureCell>& cells,
                               const std::vector<std::string>& partNames,
                               const std::string& partComponents) {
    std::vector<PartText> parts;
    for (size_t i = 0; i < cells.size(); ++i)
        parts.push_back(
            {partNames[i], cells[i].x - cells[0].x, cells[i].z - cells[0].z, partComponents, ""});
    return GridObjectNode(name + " obj", cells[0].x, cells[0].z, parts, "NotMovable", 0,
                          R"(, {"kind": "MeshRenderer", "mesh": ")" + mesh + "\"}");
}

// With `withManager` the scene holds the game manager too (win and lose screens).
inline std::string RunnerSceneText(const std::vector<std::string>& rows, float speed,
                                   bool withManager) {
    std::vector<std::string> objects;
    std::map<char, std::vector<PictureCell>> multi;
    for (const PictureCell& cell : PictureCells(rows)) {
        const char c = cell.c;
        const std::string name(1, c);
        if (c == 'S')
            objects.push_back(RunnerPiece(name, "start_object", {cell}, {name},
                                          R"(, {"kind": "StartObject_Script"})"));
        else if (c == 'G')
            objects.push_back(
                RunnerPiece(name, "goal", {cell}, {name}, R"(, {"kind": "GoalObject"})"));
        else if (c == 'W' || c == 'V')
            objects.push_back(RunnerPiece(name, "water_barrel", {cell}, {name},
                                          AllSidesBurnable(R"( "myIsWaterBarrel": true,)")));
        else if (c >= 'a' && c <= 'z')
            objects.push_back(RunnerPiece(name, "table", {cell}, {name}, AllSidesBurnable()));
        else if (c >= 'A' && c <= 'R')
            multi[c].push_back(cell);
    }
    for (auto& [c, cells] : multi) {
        std::vector<std::string> names;
        for (size_t i = 0; i < cells.size(); ++i)
            names.push_back(std::string(1, c) + std::to_string(i));
        objects.push_back(
            RunnerPiece(std::string(1, c), "SM_bench_1x3", cells, names, AllSidesBurnable()));
    }
    std::vector<std::string> roots;
    if (withManager) roots.push_back(R"({"name": "Game Manager", "template": "game_manager"})");
    std::string furniture;
    for (const std::string& o : objects) furniture += (furniture.empty() ? "" : ",") + o;
    roots.push_back(BoardPicture(rows));
    roots.push_back(R"({"name": "Furniture", "children": [)" + furniture + "]}");
    roots.push_back(R"({"name": "Runner", "template": "runner", "components": [)"
                    R"({"kind": "CharacterMoveScript", "mySpeed": )" +
                    Num(speed) + "}]}");
    return SceneText(roots);
}

}  // namespace ember::testing
