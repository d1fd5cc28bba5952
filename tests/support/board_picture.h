// Boards drawn for tests, and the scene text they make. A board picture is rows of cells: the
// first row is the north edge, the first column x 0 (west); '#' is a cell without a tile, '*' a
// bonus tile, any other character a floor tile (a test may stand a piece of its own on it).
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ember::testing {

struct PictureCell {
    int x = 0, z = 0;
    char c = '.';
};

// The cells that hold a tile, in reading order (north row first, west to east).
inline std::vector<PictureCell> PictureCells(const std::vector<std::string>& rows) {
    std::vector<PictureCell> cells;
    const int depth = static_cast<int>(rows.size());
    for (int r = 0; r < depth; ++r)
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x)
            if (rows[r][x] != '#') cells.push_back({x, depth - 1 - r, rows[r][x]});
    return cells;
}

// A picture of a w x d board of floor tiles.
inline std::vector<std::string> FloorPicture(int w, int d) {
    return std::vector<std::string>(static_cast<size_t>(d),
                                    std::string(static_cast<size_t>(w), '.'));
}

inline std::string TileName(int x, int z) {
    return "Tile " + std::to_string(x) + " " + std::to_string(z);
}

inline std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// A copy of the game's tile template at (x, y, z); `components` (a list of components) add to or
// override its own.
inline std::string TileNode(const std::string& name, float x, float y, float z,
                            const std::string& components = "",
                            const std::string& tileTemplate = "board/floor_tile") {
    return R"({"name": ")" + name + R"(", "template": ")" + tileTemplate + R"(", "position": [)" +
           Num(x) + ", " + Num(y) + ", " + Num(z) + R"(], "components": [)" + components + "]}";
}

// The "Board" node with the tile manager over the given tiles.
inline std::string BoardNode(const std::vector<std::string>& tiles) {
    std::string children;
    for (const std::string& t : tiles) children += (children.empty() ? "" : ",\n") + t;
    return R"({"name": "Board", "components": [{"kind": "TileManager"}], "children": [)" +
           children + "]}";
}

// The "Board" node over the tiles of a picture, named "Tile X Z", then the `extraTiles`.
inline std::string BoardPicture(const std::vector<std::string>& picture,
                                std::vector<std::string> extraTiles = {}) {
    std::vector<std::string> tiles;
    for (const PictureCell& cell : PictureCells(picture))
        tiles.push_back(TileNode(TileName(cell.x, cell.z), cell.x, 0, cell.z, "",
                                 cell.c == '*' ? "board/bonus_tile" : "board/floor_tile"));
    tiles.insert(tiles.end(), extraTiles.begin(), extraTiles.end());
    return BoardNode(tiles);
}

// A w x d board of floor tiles, then the `extraTiles`.
inline std::string BoardNode(int w, int d, std::vector<std::string> extraTiles = {}) {
    return BoardPicture(FloorPicture(w, d), std::move(extraTiles));
}

// One part of a grid object: its node name, its offset on the board from the object's tile, the
// components after its ObjectOnGridChild (each starting with ", ") and its children.
struct PartText {
    std::string name;
    int dx = 0, dz = 0;
    std::string components;
    std::string children;
};

// A grid object whose node stands one unit above the tile at (x, z) of height y; `components`
// follow its ObjectOnGrid (each starting with ", ").
inline std::string GridObjectNode(const std::string& name, float x, float z,
                                  const std::vector<PartText>& parts,
                                  const std::string& moveType = "Sliding", float y = 0,
                                  const std::string& components = "") {
    std::string children;
    for (const PartText& p : parts) {
        if (!children.empty()) children += ", ";
        children += R"({"name": ")" + p.name + R"(", "position": [)" + std::to_string(p.dx) +
                    ", 0, " + std::to_string(p.dz) +
                    R"(], "components": [{"kind": "ObjectOnGridChild"})" + p.components + "]";
        if (!p.children.empty()) children += R"(, "children": [)" + p.children + "]";
        children += "}";
    }
    return R"({"name": ")" + name + R"(", "position": [)" + Num(x) + ", " + Num(y + 1) + ", " +
           Num(z) + R"(], "components": [{"kind": "ObjectOnGrid", "myMoveType": ")" + moveType +
           "\"}" + components + R"(], "children": [)" + children + "]}";
}

// A grid object of `length` parts ("Part 0", ...) along +x, each with a box collider.
inline std::string ObjectNode(const std::string& name, float x, float z, int length = 1,
                              const std::string& moveType = "Sliding", float y = 0,
                              const std::string& components = "") {
    std::vector<PartText> parts;
    for (int i = 0; i < length; ++i)
        parts.push_back({"Part " + std::to_string(i), i, 0, R"(, {"kind": "BoxCollider"})", ""});
    return GridObjectNode(name, x, z, parts, moveType, y, components);
}

inline std::string SceneText(const std::vector<std::string>& roots) {
    std::string s = R"({"nodes": [)";
    for (size_t i = 0; i < roots.size(); ++i) s += (i ? ",\n" : "") + roots[i];
    return s + "]}";
}

}  // namespace ember::testing
