/*
 * Lays out random candidate boards, with one builder function for each puzzle idea. A builder
 * makes a Room of random size, sets start and goal first, then adds plates, gates, fixed and
 * sliding pieces as its idea needs. When a piece it asked for finds no place, it returns false and
 * leaves the caller's map alone; on success it copies the room's map out. The letters of the
 * pieces that carry the idea go into mechanic, which should start empty because most builders
 * append to it, even before a failure. Templates ties the builders to their names and rules.
 */
#include "board_templates.h"

#include <cstdlib>

namespace ember::candidates {

namespace {

// Single and Long pick from the first two lists with Below(5) and Below(4), and the builders pick
// corners with Below(4); a change in a list's length must be made there too.
const char* const kSingles[] = {"stool", "basket", "chair", "side_table", "small_table"};
const char* const kLongs[] = {"bench", "barrel", "heavy_table", "long_table"};
const char* const kCorners[] = {"NE", "ES", "SW", "NW"};

// A room being laid out: tiles, pieces and their legend, each piece with a letter of its own.
class Room {
public:
    Room(Rng& rng, int width, int depth, int holes) : rng_(rng), w_(width), d_(depth) {
        map_.tiles.assign(depth, std::string(width, '.'));
        map_.pieces.assign(depth, std::string(width, '.'));
        // Holes away from the corners keep the room in one piece most of the time.
        for (int i = 0; i < holes; ++i) {
            // Rows 0 and d_ - 1 never get a hole: in a room 5 deep only rows 1 to 3 can. The same
            // tile may be drawn twice, so holes is an upper limit.
            int c = rng_.Between(0, w_ - 1), r = rng_.Between(1, d_ - 2);
            map_.tiles[r][c] = ' ';
        }
    }
    LevelMap& Map() { return map_; }
    // The bounds come first because the grids are indexed right after. Plates and flasks do not
    // block a tile, so a piece may be laid on top of them.
    bool Free(int c, int r) const {
        return c >= 0 && r >= 0 && c < w_ && r < d_ && map_.tiles[r][c] != ' ' && map_.pieces[r][c] == '.';
    }
    // Start on the room's edge, goal at least `apart` tiles away (row and column steps).
    bool StartAndGoal(int apart) {
        for (int tries = 0; tries < 50; ++tries) {
            int sc, sr;
            switch (rng_.Below(4)) {
                case 0: sc = 0, sr = rng_.Below(d_); break;
                case 1: sc = w_ - 1, sr = rng_.Below(d_); break;
                case 2: sc = rng_.Below(w_), sr = 0; break;
                default: sc = rng_.Below(w_), sr = d_ - 1; break;
            }
            int gc = rng_.Below(w_), gr = rng_.Below(d_);
            // With apart at 1 or more this also stops the goal landing on the start, whose
            // distance is 0. Start (0, 1) and goal (3, 2) are 3 + 1 = 4 apart, just enough for
            // apart 4.
            if (!Free(sc, sr) || !Free(gc, gr) || std::abs(sc - gc) + std::abs(sr - gr) < apart) continue;
            map_.pieces[sr][sc] = 'S';
            map_.pieces[gr][gc] = 'G';
            return true;
        }
        return false;
    }
    // A piece on free tiles somewhere (a long one along a row or a column); its letter, 0 when
    // no place was found.
    char Piece(const std::string& kind, const std::string& move, const std::string& sides,
               bool dry = false, float wait = 1) {
        int len = KindLength(kind);
        for (int tries = 0; tries < 60; ++tries) {
            bool down = len > 1 && rng_.Chance(50);
            int c = rng_.Below(w_), r = rng_.Below(d_);
            bool ok = true;
            for (int k = 0; k < len && ok; ++k) ok = Free(c + (down ? 0 : k), r + (down ? k : 0));
            if (!ok) continue;
            // The letter's case tells how a piece moves: small for sliding ones, capital for fixed
            // ones and gates. When the letters have run out, further tries cannot help, so the
            // method gives up at once.
            char letter = NextLetter(move == "slide");
            if (!letter) return 0;
            for (int k = 0; k < len; ++k) map_.pieces[r + (down ? k : 0)][c + (down ? 0 : k)] = letter;
            LegendEntry e;
            e.letter = letter;
            e.kind = kind;
            e.move = move;
            e.sides = kind == "water" ? "" : sides;
            e.dry = dry;
            e.wait = wait;
            e.hasWait = wait != 1;
            map_.legend.push_back(e);
            return letter;
        }
        return 0;
    }
    char Single(const std::string& move, const std::string& sides = "NSEW", bool dry = false, float wait = 1) {
        return Piece(kSingles[rng_.Below(5)], move, sides, dry, wait);
    }
    char Long(const std::string& move, const std::string& sides = "NSEW", bool dry = false) {
        return Piece(kLongs[rng_.Below(4)], move, sides, dry);
    }
    // A plate tile where no piece stands.
    bool Plate(char digit, int c = -1, int r = -1) {
        for (int tries = 0; tries < 60; ++tries) {
            int pc = c >= 0 ? c : rng_.Below(w_), pr = r >= 0 ? r : rng_.Below(d_);
            // The tile must also be plain floor, so a second plate cannot replace the first.
            if (Free(pc, pr) && map_.tiles[pr][pc] == '.') {
                map_.tiles[pr][pc] = digit;
                return true;
            }
            if (c >= 0) return false;
        }
        return false;
    }
    // A dry gate with room to step aside; where it steps to in `toC`, `toR`.
    char Gate(char plate, int& toC, int& toR) {
        // The three lists share one index: entry 1 is S with a step of (0, 1), since rows count
        // downwards to the south.
        static const char dirs[] = {'E', 'S', 'W', 'N'};
        static const int dc[] = {1, 0, -1, 0}, dr[] = {0, 1, 0, -1};
        for (int tries = 0; tries < 60; ++tries) {
            int c = rng_.Below(w_), r = rng_.Below(d_), d = rng_.Below(4);
            // Both the gate's tile and the tile it steps to must be free, and the gate may not
            // stand on a plate. The second tile is only checked, not marked, which is what lets
            // ChainedGates put a plate there.
            if (!Free(c, r) || !Free(c + dc[d], r + dr[d]) || map_.tiles[r][c] != '.') continue;
            char letter = NextLetter(false);
            if (!letter) return 0;
            map_.pieces[r][c] = letter;
            LegendEntry e;
            e.letter = letter;
            e.kind = rng_.Chance(50) ? "chair" : "small_table";
            e.move = "gate";
            e.dry = true;
            e.plate = plate;
            e.gateDir = dirs[d];
            map_.legend.push_back(e);
            toC = c + dc[d], toR = r + dr[d];
            return letter;
        }
        return 0;
    }
    bool Flask() {
        for (int tries = 0; tries < 60; ++tries) {
            int c = rng_.Below(w_), r = rng_.Below(d_);
            char p = map_.pieces[r][c];
            // Unlike a plate, a flask may lie under a piece; only the start, the goal, holes,
            // plates and other flasks rule a tile out.
            if (map_.tiles[r][c] == '.' && p != 'S' && p != 'G') {
                map_.tiles[r][c] = '*';
                return true;
            }
        }
        return false;
    }

private:
    // Returns the first letter the legend does not hold yet, so a piece must enter the legend
    // before the next letter is asked for. S and G are left out because they mark the start and
    // the goal on the same grid.
    char NextLetter(bool movable) {
        const std::string pool = movable ? "abcdefhijklmnopqrtuvxyz" : "ABCDEFHIJKLMNOPQRTUVXYZ";
        for (char c : pool)
            if (!map_.Find(c)) return c;
        return 0;
    }
    Rng& rng_;
    int w_, d_;
    LevelMap map_;
};

// Adds the pieces that never move: first the burning ones, then the dry ones, of which about 30 in
// 100 are long. It stops at the first piece without a place and leaves the room half filled, so
// every caller drops the room.
bool Fixed(Room& room, Rng& rng, int burning, int dry) {
    for (int i = 0; i < burning; ++i)
        if (!room.Single("fixed")) return false;
    for (int i = 0; i < dry; ++i)
        if (!(rng.Chance(30) ? room.Long("fixed", "-", true) : room.Single("fixed", "-", true))) return false;
    return true;
}

// mechanic gets only the long sliders; the single sliders added after them are not listed.
bool Interlock(Rng& rng, LevelMap& map, std::vector<char>& mechanic) {
    Room room(rng, rng.Between(4, 6), rng.Between(4, 6), rng.Between(0, 2));
    if (!room.StartAndGoal(4) || !Fixed(room, rng, rng.Between(0, 2), rng.Between(0, 2))) return false;
    for (int i = rng.Between(1, 3); i > 0; --i) {
        char c = room.Long("slide");
        if (!c) return false;
        mechanic.push_back(c);
    }
    for (int i = rng.Between(1, 3); i > 0; --i)
        if (!room.Single("slide")) return false;
    map = room.Map();
    return true;
}

bool CellarWater(Rng& rng, LevelMap& map, std::vector<char>& mechanic) {
    Room room(rng, rng.Between(4, 5), rng.Between(4, 6), rng.Between(0, 1));
    if (!room.StartAndGoal(3) || !Fixed(room, rng, rng.Between(0, 2), rng.Between(0, 1))) return false;
    for (int i = rng.Between(1, 2); i > 0; --i) {
        char c = room.Piece("water", "slide", "");
        if (!c) return false;
        mechanic.push_back(c);
    }
    // The long piece is optional, but once the draw asks for it, a failure to place it rejects the
    // board. The && keeps Long from running otherwise.
    if (rng.Chance(50) && !room.Long("slide")) return false;
    for (int i = rng.Between(2, 4); i > 0; --i)
        if (!room.Single("slide")) return false;
    map = room.Map();
    return true;
}

bool OneWay(Rng& rng, LevelMap& map, std::vector<char>& mechanic) {
    Room room(rng, rng.Between(4, 6), rng.Between(4, 6), rng.Between(0, 2));
    if (!room.StartAndGoal(4) || !Fixed(room, rng, rng.Between(0, 2), rng.Between(0, 2))) return false;
    if (rng.Chance(40) && !room.Single("fixed", kCorners[rng.Below(4)])) return false;
    for (int i = rng.Between(2, 4); i > 0; --i) {
        char c = room.Single("slide", kCorners[rng.Below(4)]);
        if (!c) return false;
        mechanic.push_back(c);
    }
    for (int i = rng.Between(0, 2); i > 0; --i)
        if (!room.Single("slide")) return false;
    // Sides and direction are drawn apart, as Piece chooses row or column by itself, so the open
    // sides may lie along the piece or across it.
    if (rng.Chance(40) && !room.Long("slide", rng.Chance(50) ? "EW" : "NS")) return false;
    map = room.Map();
    return true;
}

bool PlateLane(Rng& rng, LevelMap& map, std::vector<char>& mechanic) {
    Room room(rng, rng.Between(4, 6), rng.Between(4, 6), rng.Between(0, 2));
    if (!room.StartAndGoal(4) || !room.Plate('1')) return false;
    int tc, tr;
    char gate = room.Gate('1', tc, tr);
    if (!gate || !Fixed(room, rng, rng.Between(0, 2), rng.Between(1, 2))) return false;
    mechanic.push_back(gate);
    if (rng.Chance(30) && !room.Piece("water", "slide", "")) return false;
    if (rng.Chance(50) && !room.Long("slide")) return false;
    for (int i = rng.Between(2, 4); i > 0; --i)
        if (!room.Single("slide")) return false;
    map = room.Map();
    return true;
}

bool ChainedGates(Rng& rng, LevelMap& map, std::vector<char>& mechanic) {
    Room room(rng, rng.Between(5, 6), rng.Between(5, 6), rng.Between(0, 2));
    if (!room.StartAndGoal(4) || !room.Plate('1')) return false;
    // tc and tr carry the tile the first gate steps to over to the second plate. If plate 1 is
    // already there, Plate gives up after one try and plate 2 goes to a random tile.
    int tc, tr;
    char first = room.Gate('1', tc, tr);
    if (!first) return false;
    // Most rooms chain the gates outright: the first gate steps onto the second plate.
    if (!(rng.Chance(80) && room.Plate('2', tc, tr)) && !room.Plate('2')) return false;
    char second = room.Gate('2', tc, tr);
    if (!second || !Fixed(room, rng, rng.Between(0, 2), rng.Between(0, 2))) return false;
    mechanic = {first, second};
    if (rng.Chance(40) && !room.Long("slide")) return false;
    for (int i = rng.Between(2, 4); i > 0; --i)
        if (!room.Single("slide")) return false;
    map = room.Map();
    return true;
}

bool FlaskRace(Rng& rng, LevelMap& map, std::vector<char>& mechanic) {
    Room room(rng, rng.Between(4, 6), rng.Between(4, 6), rng.Between(0, 2));
    if (!room.StartAndGoal(4) || !Fixed(room, rng, rng.Between(0, 2), rng.Between(0, 2))) return false;
    // 1 is missing from the list because it is the ordinary wait and would not mark the piece as
    // different.
    static const float waits[] = {0.5f, 2, 3, 4};
    for (int i = rng.Between(1, 2); i > 0; --i) {
        char c = rng.Chance(30) ? room.Single("fixed", "NSEW", false, waits[rng.Below(4)])
                                : room.Single("slide", "NSEW", false, waits[rng.Below(4)]);
        if (!c) return false;
        mechanic.push_back(c);
    }
    if (rng.Chance(50) && !room.Long("slide")) return false;
    for (int i = rng.Between(2, 3); i > 0; --i)
        if (!room.Single("slide")) return false;
    for (int i = rng.Between(1, 2); i > 0; --i)
        if (!room.Flask()) return false;
    map = room.Map();
    return true;
}

bool Finale(Rng& rng, LevelMap& map, std::vector<char>& mechanic) {
    // Big rooms stay within the budget only when walls and holes hem the pieces in.
    Room room(rng, rng.Between(7, 8), rng.Between(6, 7), rng.Between(2, 6));
    if (!room.StartAndGoal(6) || !Fixed(room, rng, rng.Between(1, 3), rng.Between(3, 7))) return false;
    if (rng.Chance(60)) {
        int tc, tr;
        if (!room.Plate('1')) return false;
        char gate = room.Gate('1', tc, tr);
        if (!gate) return false;
        mechanic.push_back(gate);
    }
    if (rng.Chance(70)) {
        char w = room.Piece("water", "slide", "");
        if (!w) return false;
        mechanic.push_back(w);
    }
    for (int i = rng.Between(2, 3); i > 0; --i) {
        char c = room.Long("slide");
        if (!c) return false;
        mechanic.push_back(c);
    }
    if (rng.Chance(50) && !room.Single("slide", kCorners[rng.Below(4)])) return false;
    for (int i = rng.Between(2, 3); i > 0; --i)
        if (!room.Single("slide")) return false;
    map = room.Map();
    return true;
}

}  // namespace

// Built on the first call and kept until the program ends, so the pointers FindTemplate returns
// stay valid and callers must not delete them.
const std::vector<BoardTemplate>& Templates() {
    static const std::vector<BoardTemplate> all = {
        {"interlock", 1, "Long pieces block each other: find the order that frees the lane.", 4, 20,
         FlaskRule::None, Interlock},
        {"cellar_water", 2, "The water barrel stands where the chain must go: park it out of the fire's reach.",
         4, 20, FlaskRule::Optional, CellarWater},
        {"one_way", 3, "A piece open on two sides turns the fire round a corner.", 4, 20, FlaskRule::Optional,
         OneWay},
        {"plate_lane", 4, "A weight on the plate opens the gate; the lane it opens needs the weight back.", 4, 20,
         FlaskRule::Optional, PlateLane},
        {"chained_gates", 4, "One gate opens the way to the next plate.", 4, 22, FlaskRule::None, ChainedGates},
        {"flask_race", 5, "The flask's branch must burn before the goal's: slow the goal's branch down.", 4, 20,
         FlaskRule::Race, FlaskRace},
        {"finale", 6, "Everything together: park, return, and keep the water clear of the chain.", 22, 35,
         FlaskRule::Optional, Finale},
    };
    return all;
}

const BoardTemplate* FindTemplate(const std::string& name) {
    for (const auto& t : Templates())
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace ember::candidates
