/*
 * Reads a level map from text, writes it back, and turns it into the board the solver plays.
 * ParseMap sorts the lines into header, tiles, pieces and legend and checks their form only.
 * BuildBoard then finds what is wrong with the room: unknown tiles, pieces off the board or of the
 * wrong length, gates without a plate, a missing S or G. Both clear their output first and may
 * leave it partly filled when they return false. ObjectLetters depends on the object names
 * BuildBoard makes.
 */
#include "level_map.h"

#include <algorithm>
#include <sstream>

#include "solver/level_about.h"

namespace ember::candidates {

namespace {

// The result indexes a tile's neighbors and a part's burning sides, so -1 must be ruled out before
// it is used.
int DirOf(char c) {
    switch (c) {
        case 'E': return solve::kEast;
        case 'S': return solve::kSouth;
        case 'W': return solve::kWest;
        case 'N': return solve::kNorth;
        default: return -1;
    }
}

// Four fields in fixed order, then options in any order, as in "a bench slide EW wait=2". On false
// the entry may be half filled; ParseMap does not add it.
bool ParseLegendLine(const std::string& line, LegendEntry& e, std::string& error) {
    std::istringstream in(line);
    std::string letter, sides;
    in >> letter >> e.kind >> e.move >> sides;
    if (letter.size() != 1 || sides.empty()) {
        error = "legend line needs LETTER KIND MOVE SIDES: '" + line + "'";
        return false;
    }
    e.letter = letter[0];
    // Length 0 is how KindLength reports a kind it does not know.
    if (KindLength(e.kind) == 0) {
        error = "unknown piece kind '" + e.kind + "'";
        return false;
    }
    if (e.move != "slide" && e.move != "fixed" && e.move != "gate") {
        error = "unknown move '" + e.move + "'";
        return false;
    }
    // Fields are split at spaces, so an empty one could not be read; "-" holds its place, and
    // WriteMap puts it back.
    e.sides = sides == "-" ? "" : sides;
    for (std::string opt; in >> opt;) {
        if (opt == "water" || opt == "dry") {
            // "dry" wins whatever the order, and "water" changes nothing by itself.
            e.dry = e.dry || opt == "dry";
        } else if (opt.rfind("wait=", 0) == 0) {
            e.wait = std::stof(opt.substr(5));
            // Remembers that a wait was written, even one equal to the default: WriteMap then
            // keeps it and MeasureMap tests the delay instead of holding the piece.
            e.hasWait = true;
        } else if (opt.rfind("plate=", 0) == 0 && opt.size() == 7) {
            // Kept as a character because BuildBoard matches it against the digit on the tile. The
            // size check allows exactly one after "plate=".
            e.plate = opt[6];
        } else if (opt.rfind("dir=", 0) == 0 && opt.size() == 5 && DirOf(opt[4]) >= 0) {
            e.gateDir = opt[4];
        } else if (opt.rfind("dist=", 0) == 0) {
            e.gateDist = std::stoi(opt.substr(5));
        } else {
            error = "unknown option '" + opt + "'";
            return false;
        }
    }
    // Only the plate is required; a gate line without dir= or dist= keeps the defaults of
    // LegendEntry.
    if (e.move == "gate" && !e.plate) {
        error = std::string("gate ") + e.letter + " needs plate=N";
        return false;
    }
    return true;
}

}  // namespace

// Tiles in a row that one piece covers. BuildBoard also uses 1 to tell kinds whose letter may
// stand in several places.
int KindLength(const std::string& kind) {
    static const std::map<std::string, int> lengths = {
        {"stool", 1}, {"basket", 1}, {"chair", 1},       {"side_table", 1}, {"small_table", 1},
        {"bench", 3}, {"long_table", 3}, {"barrel", 2}, {"heavy_table", 2}, {"water", 1}};
    auto it = lengths.find(kind);
    return it == lengths.end() ? 0 : it->second;
}

// Rows may differ in length, so the widest of both grids counts. TileAt reads the missing end of a
// short row as a hole and PieceAt as no piece.
int LevelMap::Width() const {
    size_t w = 0;
    for (const auto& r : tiles) w = std::max(w, r.size());
    for (const auto& r : pieces) w = std::max(w, r.size());
    return static_cast<int>(w);
}

char LevelMap::TileAt(int col, int row) const {
    if (row < 0 || row >= Depth() || col < 0 || col >= static_cast<int>(tiles[row].size())) return ' ';
    return tiles[row][col];
}

// A space, a short row and a cell outside the grid all come back as '.', so callers have one value
// to test for no piece.
char LevelMap::PieceAt(int col, int row) const {
    if (row < 0 || row >= static_cast<int>(pieces.size()) || col < 0 ||
        col >= static_cast<int>(pieces[row].size()))
        return '.';
    char c = pieces[row][col];
    return c == ' ' ? '.' : c;
}

// The pointer leads into legend and holds only until that vector changes. If a letter is listed
// twice, the first entry is used.
const LegendEntry* LevelMap::Find(char letter) const {
    for (const auto& e : legend)
        if (e.letter == letter) return &e;
    return nullptr;
}

// Empty means the key is absent, since ParseMap stores no field without a value. The name is not
// found here; it has its own member.
std::string LevelMap::Header(const std::string& key) const {
    for (const auto& [k, v] : header)
        if (k == key) return v;
    return "";
}

bool ParseMap(const std::string& text, LevelMap& out, std::string& error) {
    out = LevelMap{};
    std::istringstream in(text);
    std::string section;
    bool atTop = true;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string t = solve::TrimMapText(line);
        if (t.empty()) continue;
        if (t[0] == '#') {
            // Only '#' lines above the first other line are kept; later ones are dropped and will
            // not come back from WriteMap.
            if (atTop) out.comment.push_back(solve::TrimMapText(t.substr(1)));
            continue;
        }
        atTop = false;
        // Keys begin in the first column, so an indented line is a row or a legend entry even if
        // it contains a colon.
        if (line[0] != ' ' && line.find(':') != std::string::npos) {
            std::string key = solve::TrimMapText(line.substr(0, line.find(':')));
            std::string value = solve::TrimMapText(line.substr(line.find(':') + 1));
            // A header value may end in a note after " #" (needs: a w   # why); the idea may not.
            if (size_t hash = value.find(" #"); hash != std::string::npos && key != "idea")
                value = solve::TrimMapText(value.substr(0, hash));
            // A key without a value opens a section, as "tiles:" does. One with a value closes the
            // open section, so rows after "chapter: 3" are an error until another section begins.
            section = value.empty() ? key : "";
            if (key == "name") out.name = value;
            else if (!value.empty()) out.header.push_back({key, value});
            continue;
        }
        if (section.empty()) {
            error = "a line outside any section: '" + line + "'";
            return false;
        }
        // Exactly two spaces of indent are cut, because further ones are holes: four spaces and
        // ".." leave "  ..". Trimming the row instead would shift it west.
        std::string row = line.rfind("  ", 0) == 0 ? line.substr(2) : t;
        // Lines in a section of any other name are passed over without an error.
        if (section == "tiles") out.tiles.push_back(row);
        else if (section == "pieces") out.pieces.push_back(row);
        else if (section == "legend") {
            LegendEntry e;
            if (!ParseLegendLine(t, e, error)) return false;
            out.legend.push_back(e);
        }
    }
    // The legend may be empty, since S and G need no entry.
    if (out.tiles.empty() || out.pieces.empty()) {
        error = "a map needs tiles: and pieces:";
        return false;
    }
    return true;
}

// Writes the form ParseMap reads. The comment has to come first, as that is the only place where
// ParseMap keeps it.
std::string WriteMap(const LevelMap& m) {
    std::ostringstream o;
    for (const auto& c : m.comment) o << (c.empty() ? "#" : "# " + c) << "\n";
    o << "name: " << m.name << "\n";
    for (const auto& [k, v] : m.header) o << k << ": " << v << "\n";
    o << "tiles:\n";
    for (const auto& r : m.tiles) o << "  " << r << "\n";
    o << "pieces:\n";
    for (const auto& r : m.pieces) o << "  " << r << "\n";
    o << "legend:\n";
    for (const auto& e : m.legend) {
        o << "  " << e.letter << " " << e.kind << " " << e.move << " " << (e.sides.empty() ? "-" : e.sides);
        if (e.dry) o << " dry";
        if (e.hasWait) {
            std::ostringstream w;
            w << e.wait;
            o << " wait=" << w.str();
        }
        // Plate, direction and distance are written for gates alone; on other pieces they are lost
        // in a round trip.
        if (e.move == "gate") o << " plate=" << e.plate << " dir=" << e.gateDir << " dist=" << e.gateDist;
        o << "\n";
    }
    return o.str();
}

bool BuildBoard(const LevelMap& m, solve::Board& out, std::string& error) {
    out = solve::Board{};
    out.level = m.name;
    int depth = m.Depth();
    int width = m.Width();
    // Lattice as levelgen lays it out: column is x, the north row has the largest z.
    std::vector<int> tileAt(static_cast<size_t>(width * depth), -1);
    // Row by row from the north-west: on a map 6 wide, column 3 of row 2 is cell 15. tileAt holds
    // that cell's tile index, or -1 for a hole.
    auto cell = [&](int col, int row) { return row * width + col; };
    std::map<char, int> plates;
    for (int row = 0; row < depth; ++row)
        for (int col = 0; col < width; ++col) {
            char c = m.TileAt(col, row);
            if (c == ' ') continue;
            if (c != '.' && c != '*' && c != '^' && !(c >= '1' && c <= '9')) {
                error = m.name + ": unknown tile '" + std::string(1, c) + "'";
                return false;
            }
            solve::BoardTile t;
            t.x = col;
            t.z = depth - 1 - row;
            t.y = c == '^' ? 1.0f : 0.0f;
            t.name = "Board/Tile " + std::to_string(t.x) + " " + std::to_string(t.z);
            t.isBonus = c == '*';
            t.isPlate = c >= '1' && c <= '9';
            // The size before push_back is the index this tile is about to get. If a digit stands
            // on two tiles, gates answer to the later one.
            if (t.isPlate) plates[c] = static_cast<int>(out.tiles.size());
            tileAt[cell(col, row)] = static_cast<int>(out.tiles.size());
            out.tiles.push_back(t);
        }
    for (int row = 0; row < depth; ++row)
        for (int col = 0; col < width; ++col) {
            // Neighbors need a second pass because the tiles to the east and south do not exist
            // yet during the first.
            int t = tileAt[cell(col, row)];
            if (t < 0) continue;
            auto at = [&](int c, int r) {
                // The edge of the map and a hole both give -1, so the board does not tell them
                // apart.
                return c < 0 || r < 0 || c >= width || r >= depth ? -1 : tileAt[cell(c, r)];
            };
            auto& n = out.tiles[t].neighbor;
            n[solve::kEast] = at(col + 1, row);
            n[solve::kWest] = at(col - 1, row);
            n[solve::kNorth] = at(col, row - 1);
            n[solve::kSouth] = at(col, row + 1);
        }

    // Pieces: a long piece is the cells of its letter, a one-tile kind is a piece per cell.
    std::map<std::pair<char, int>, std::vector<int>> groups;  // (letter, cell or -1) -> tiles
    for (int row = 0; row < static_cast<int>(m.pieces.size()); ++row)
        for (int col = 0; col < width; ++col) {
            char c = m.PieceAt(col, row);
            if (c == '.') continue;
            int t = col < width ? tileAt[cell(col, row)] : -1;
            if (t < 0) {
                error = m.name + ": piece '" + std::string(1, c) + "' stands off the board";
                return false;
            }
            const LegendEntry* e = m.Find(c);
            // Stools 'a' on tiles 4 and 9 get keys (a, 4) and (a, 9) and become two objects; the
            // three cells of bench 'b' share (b, -1) and become one. A letter missing from the
            // legend also lands under -1 and is reported below.
            bool single = c == 'S' || c == 'G' || (e && KindLength(e->kind) == 1);
            groups[{c, single ? t : -1}].push_back(t);
        }
    int starts = 0, goals = 0;
    // The map is ordered by letter and then tile, so object indices follow that order and not the
    // order of reading.
    for (auto& [key, cells] : groups) {
        char letter = key.first;
        solve::BoardObject obj;
        // ObjectLetters reads the letter back from its place right after "Furniture/", so the two
        // must change together.
        obj.name = "Furniture/" + std::string(1, letter) + (key.second >= 0 ? " " + std::to_string(key.second) : "");
        if (letter == 'S' || letter == 'G') {
            solve::BoardPart p;
            p.name = obj.name + "/Part 0";
            p.tile = cells[0];
            p.isStart = letter == 'S';
            p.isGoal = letter == 'G';
            starts += p.isStart;
            goals += p.isGoal;
            obj.parts.push_back(p);
            out.objects.push_back(obj);
            continue;
        }
        const LegendEntry* e = m.Find(letter);
        if (!e) {
            error = m.name + ": piece '" + std::string(1, letter) + "' is not in the legend";
            return false;
        }
        // Also catches a letter used for two long pieces: two benches 'b' make 6 cells where 3 are
        // wanted.
        if (static_cast<int>(cells.size()) != KindLength(e->kind)) {
            error = m.name + ": piece '" + std::string(1, letter) + "' (" + e->kind + ") covers " +
                    std::to_string(KindLength(e->kind)) + " tiles, not " + std::to_string(cells.size());
            return false;
        }
        // Part 0 at the west or south end, as levelgen turns the piece.
        std::sort(cells.begin(), cells.end(), [&](int a, int b) {
            const auto &ta = out.tiles[a], &tb = out.tiles[b];
            return ta.x != tb.x ? ta.x < tb.x : ta.z < tb.z;
        });
        for (size_t k = 1; k < cells.size(); ++k) {
            const auto &a = out.tiles[cells[k - 1]], &b = out.tiles[cells[k]];
            // Each cell must be one step from the last, and the step in x must not change. Cells
            // (0,0), (1,0), (1,1) step by 1 and then 0, so a bent piece is refused.
            if (std::abs(a.x - b.x) + std::abs(a.z - b.z) != 1 ||
                (k > 1 && (a.x - out.tiles[cells[k - 2]].x != b.x - a.x))) {
                error = m.name + ": piece '" + std::string(1, letter) + "' is not a straight row or column";
                return false;
            }
        }
        obj.movable = e->move == "slide";
        bool water = e->kind == "water";
        for (size_t k = 0; k < cells.size(); ++k) {
            solve::BoardPart p;
            p.name = obj.name + "/Part " + std::to_string(k);
            p.tile = cells[k];
            p.hasBurnable = true;
            // A dry piece keeps hasBurnable and loses only isBurnable.
            p.isBurnable = !e->dry;
            p.isWaterBarrel = water;
            p.waitBeforeBurn = e->wait;
            // Water gets no burning sides whatever its legend line says. For other kinds,
            // characters that are not E, S, W or N are skipped.
            if (!water)
                for (char s : e->sides)
                    if (DirOf(s) >= 0) p.burns[DirOf(s)] = true;
            obj.parts.push_back(p);
        }
        if (e->move == "gate") {
            auto plate = plates.find(e->plate);
            if (plate == plates.end()) {
                error = m.name + ": gate '" + std::string(1, letter) + "' names plate " +
                        std::string(1, e->plate) + " that the board lacks";
                return false;
            }
            obj.isGate = true;
            obj.gatePlateTile = plate->second;
            obj.gateDir = DirOf(e->gateDir);
            obj.gateDistance = e->gateDist;
            // Copied from the finished parts, so this has to follow the loop that fills them; the
            // tiles where the map draws the gate are its home.
            for (const auto& p : obj.parts) obj.gateHomeTiles.push_back(p.tile);
        }
        out.objects.push_back(obj);
    }
    // Each S or G cell was counted as its own object, so a second one is refused just like a
    // missing one.
    if (starts != 1 || goals != 1) {
        error = m.name + ": a level needs one S and one G";
        return false;
    }
    return true;
}

// One entry per object, in board order. S and G give 0, so a search by letter does not find them;
// the same goes for names not built as "Furniture/" plus a letter.
std::vector<char> ObjectLetters(const solve::Board& board) {
    std::vector<char> out;
    for (const auto& o : board.objects) {
        char c = o.name.size() > 10 && o.name.rfind("Furniture/", 0) == 0 ? o.name[10] : 0;
        out.push_back(c == 'S' || c == 'G' ? 0 : c);
    }
    return out;
}

}  // namespace ember::candidates
