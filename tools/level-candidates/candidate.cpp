/*
 * Turns a template and a seed into a measured candidate map, or into a reason for turning the room
 * down. TryRoom builds the room, explores the arrangements reachable from its layout, scores a
 * sample of starts far from a win and writes the best one into the map. MeasureMap then rebuilds
 * the board from that map, checks its par against the game's own search and tests each mechanic
 * piece. Similarity and CandidateText work on finished maps: one compares two rooms, the other
 * prints a map under its measures.
 */
#include "candidate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "solver/search.h"

namespace ember::candidates {

namespace {

// Picked by (chapter - 1) % 6, so chapter 7 takes the first entry again. Chapters must start at 1,
// since 0 would index before the array.
const char* const kColors[] = {
    "0.46 0.30 0.20 / 0.24 0.14 0.12 / 0.26 0.18 0.14", "0.18 0.30 0.46 / 0.10 0.14 0.32 / 0.12 0.16 0.30",
    "0.40 0.22 0.44 / 0.18 0.10 0.30 / 0.22 0.14 0.30", "0.44 0.36 0.18 / 0.22 0.16 0.10 / 0.24 0.20 0.12",
    "0.22 0.40 0.24 / 0.10 0.20 0.14 / 0.12 0.22 0.16", "0.38 0.16 0.22 / 0.18 0.08 0.14 / 0.20 0.10 0.14"};

// Callers follow this with a comma and std::nullopt: the returned string is dropped and the whole
// expression is the empty optional.
std::string Reject(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return reason;
}

// Only the arrangement budget reaches the search. The time limit is compared afterwards in
// MeasureMap, so it rejects a slow board but does not cut its search short.
solve::SearchResult Solve(const solve::Board& b, const Limits& limits) {
    solve::SearchLimits l;
    l.maxArrangements = limits.budget;
    return solve::Search(b, l);
}

// -1 marks an unsolved board, which keeps it apart from a start that is already won in 0 slides.
int Slides(const solve::Solution& s) { return s.found ? static_cast<int>(s.slides.size()) : -1; }

// The pieces of the map moved to where `a` stands them (gates and fixed pieces stay).
void StandPieces(LevelMap& map, const solve::Board& board, const solve::Arrangement& a) {
    // Parallel to board.objects: letters[o] belongs to object o.
    std::vector<char> letters = ObjectLetters(board);
    int depth = map.Depth();
    // Lift every sliding piece before putting any down. One-tile pieces may share a letter, so
    // lifting the second after placing the first would erase the first from its new cell.
    for (size_t o = 0; o < board.objects.size(); ++o)
        if (board.objects[o].movable)
            for (auto& row : map.pieces)
                std::replace(row.begin(), row.end(), letters[o], '.');
    for (size_t o = 0; o < board.objects.size(); ++o) {
        if (!board.objects[o].movable) continue;
        for (int t : solve::PartTiles(board, a, static_cast<int>(o))) {
            const auto& tile = board.tiles[t];
            // Map rows run from north to south while z grows northwards: on a map 5 deep, z 4 is
            // row 0 and z 0 is row 4.
            map.pieces[depth - 1 - tile.z][tile.x] = letters[o];
        }
    }
}

// When several one-tile pieces share the letter, the first in object order is returned; -1 when no
// object has it.
int ObjectOf(const solve::Board& board, char letter) {
    std::vector<char> letters = ObjectLetters(board);
    for (size_t o = 0; o < letters.size(); ++o)
        if (letters[o] == letter) return static_cast<int>(o);
    return -1;
}

// How interesting a start is: a long par from pieces that block each other, taken up again, one
// idea rather than many ways, on a small board.
double Score(const FewestMeasures& m, int cells, const BoardTemplate& t) {
    // Unknown counts are negative and are raised to 0 so they cost nothing. Par 10, 2 retakes, 3
    // pieces needed, 9 orders and 20 cells give 10 + 6 + 4.5 - 1.2 - 2 = 17.3.
    double s = m.par + 3.0 * std::max(m.retakes, 0) + 1.5 * std::max(m.piecesNeeded, 0) -
               1.2 * std::log10(m.orders + 1) - 0.1 * cells;
    // Long runs of slides cost points: par 12 in 3 runs is 4 slides a run, 1 above the allowed 3,
    // so 2 points go.
    if (m.runs > 0 && static_cast<double>(m.par) / m.runs > 3) s -= 2.0 * (static_cast<double>(m.par) / m.runs - 3);
    if (m.par > t.maxPar) s -= 3.0 * (m.par - t.maxPar);
    if (t.flasks != FlaskRule::None && m.allFlasksPar >= m.par + 4) s += 2;
    return s;
}

// A flask on the tile that makes it most worth chasing: at least 4 slides dearer than par, and no
// more than 10 (a flask far dearer is a second level, not a detour). False when no tile does.
bool PlaceFlask(LevelMap& map, const Limits& limits) {
    solve::Board b;
    std::string error;
    if (!BuildBoard(map, b, error)) return false;
    StateGraph g = ExploreFrom(b, solve::StartArrangement(b), limits.budget);
    // An unfinished exploration may have missed a shorter way, so its distances cannot be used to
    // place a flask.
    if (!g.complete || g.distWin[0] < 0) return false;
    int par = g.distWin[0], bestTile = -1, bestGap = 0;
    for (size_t t = 0; t < b.tiles.size(); ++t) {
        const auto& tile = b.tiles[t];
        int row = map.Depth() - 1 - tile.z;
        char p = map.PieceAt(tile.x, row);
        // Only plain floor qualifies, because writing '*' over a plate or a raised tile would
        // change the room itself.
        if (map.TileAt(tile.x, row) != '.' || p == 'S' || p == 'G') continue;
        // Entry 0 is the state the exploration began from, so this is the fewest slides that win
        // from the start with a flask on this one tile.
        int all = DistanceWithFlasks(g, b, {static_cast<int>(t)})[0];
        int gap = all - par;
        // With par 8, totals from 12 to 18 qualify and the dearest wins. The comparison is strict,
        // so the first tile in board order keeps a tie.
        if (all >= 0 && gap >= 4 && gap <= 10 && gap > bestGap) bestGap = gap, bestTile = static_cast<int>(t);
    }
    if (bestTile < 0) return false;
    const auto& tile = b.tiles[bestTile];
    map.tiles[map.Depth() - 1 - tile.z][tile.x] = '*';
    return true;
}

}  // namespace

std::optional<Candidate> TryRoom(const BoardTemplate& t, uint64_t seed, const Limits& limits,
                                 std::string* rejected) {
    // Layout, shuffle and start choice all draw from this one source in order. An added or moved
    // draw changes the room that a known seed gives.
    Rng rng(seed);
    Candidate c;
    c.templateName = t.name;
    c.seed = seed;
    std::vector<char> mechanic;
    if (!t.build(rng, c.map, mechanic)) return Reject(rejected, "layout"), std::nullopt;
    // The name keeps the last five digits, so seeds 7 and 100007 of one template share it; c.seed
    // holds the full number.
    c.map.name = t.name + "_" + std::to_string(seed % 100000);
    solve::Board board;
    std::string error;
    if (!BuildBoard(c.map, board, error) || !GraphFits(board)) return Reject(rejected, "layout"), std::nullopt;
    int cells = static_cast<int>(board.tiles.size());

    // One exploration gives the distance to a win for each state it finds. The layout's own
    // arrangement is just the way into the graph, not necessarily the start that is kept.
    StateGraph g = ExploreFrom(board, solve::StartArrangement(board), limits.budget);
    if (!g.complete) return Reject(rejected, "over budget"), std::nullopt;

    // The starts worth measuring: the farthest from a win that the template's par allows.
    int far = -1;
    // With maxPar 25 and distances 3, 18 and 31, far becomes 18. States that cannot win are
    // negative and leave it at -1.
    for (size_t i = 0; i < g.states.size(); ++i)
        if (g.distWin[i] <= t.maxPar) far = std::max(far, g.distWin[i]);
    if (far < t.minPar) return Reject(rejected, far < 0 ? "unwinnable" : "par too low"), std::nullopt;
    std::vector<int32_t> pool;
    for (size_t i = 0; i < g.states.size(); ++i) {
        int d = g.distWin[i];
        // Keeps the top three distances, never below minPar: far 18 admits 16 to 18, while far 5
        // with minPar 4 admits 4 and 5.
        if (d < std::max(t.minPar, far - 2) || d > far) continue;
        if (t.flasks == FlaskRule::Race && g.distAllFlasks[i] < d + 4) continue;
        pool.push_back(static_cast<int32_t>(i));
    }
    if (pool.empty()) return Reject(rejected, "flasks not worth it"), std::nullopt;
    // Farthest first, then a seeded sample.
    for (size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[rng.Below(static_cast<int>(i))]);
    // The stable sort keeps the shuffled order among equal distances, so the cut below takes a
    // random sample of them instead of the lowest state indices.
    std::stable_sort(pool.begin(), pool.end(), [&](int32_t a, int32_t b) { return g.distWin[a] > g.distWin[b]; });
    if (pool.size() > static_cast<size_t>(limits.startsToScore)) pool.resize(limits.startsToScore);

    int32_t best = -1;
    // Scores can be negative, so 0 would not do as the value to beat.
    double bestScore = -1e9;
    solve::Arrangement start;
    for (int32_t s : pool) {
        // The level opens with its gates settled by the plates; a gate held away only by a piece
        // in its way cannot be a level's start.
        solve::Arrangement a = Unpack(g, board, g.states[s]);
        // Opening the board at this arrangement must give the same arrangement back. Otherwise the
        // written map would start somewhere else and the distances measured for s would not apply.
        if (solve::StartArrangement(BoardAt(board, a)) != a) continue;
        FewestMeasures m = MeasureFrom(g, s);
        double score = Score(m, cells, t);
        if (score > bestScore) best = s, bestScore = score, c.fewest = m, start = a;
    }
    // Reached when each sampled start failed the gate test above.
    if (best < 0) return Reject(rejected, "gate start"), std::nullopt;
    c.score = bestScore;
    // From here on the map is what counts: MeasureMap builds a new board from it and replaces the
    // measures taken from the graph.
    StandPieces(c.map, board, start);
    std::string why;
    if (!MeasureMap(c.map, mechanic, limits, c, why)) return Reject(rejected, why), std::nullopt;

    // Flasks: worth chasing or gone.
    if (c.fewest.allFlasksPar >= 0 && c.fewest.allFlasksPar < c.fewest.par + 4) {
        if (t.flasks == FlaskRule::Race) return Reject(rejected, "flasks not worth it"), std::nullopt;
        // Rooms other than Race lose their flasks and carry on: par 9 with an every-flask par of
        // 12 falls one short of the 13 required.
        for (auto& row : c.map.tiles) std::replace(row.begin(), row.end(), '*', '.');
        c.fewest.allFlasksPar = -1;
    }
    // A negative value passes the test above, so a Race room with no flasks, or with flasks that
    // cannot all be had, is caught here.
    if (t.flasks == FlaskRule::Race && c.fewest.allFlasksPar < 0) return Reject(rejected, "flasks not worth it"), std::nullopt;
    if (c.needs.empty()) return Reject(rejected, "mechanic not needed"), std::nullopt;
    // The size counts characters, not letters: "a b" is 3 long, so this asks for at least two
    // needed pieces.
    if (t.name == "chained_gates" && c.needs.size() < 3) return Reject(rejected, "mechanic not needed"), std::nullopt;
    if (t.flasks == FlaskRule::Optional && c.fewest.allFlasksPar < 0 && PlaceFlask(c.map, limits)) {
        // The flask is tried on a copy. If the new map fails, or different pieces become needed,
        // wiping the '*' from c is enough, because c's own measures were taken without it.
        Candidate withFlask = c;
        if (MeasureMap(withFlask.map, mechanic, limits, withFlask, why) && withFlask.needs == c.needs &&
            withFlask.fewest.allFlasksPar >= withFlask.fewest.par + 4)
            c = std::move(withFlask);
        else
            for (auto& row : c.map.tiles) std::replace(row.begin(), row.end(), '*', '.');
    }
    c.score = Score(c.fewest, cells, t);
    c.map.header = {{"chapter", std::to_string(t.chapter)},
                    {"idea", t.idea},
                    {"needs", c.needs},
                    {"colors", kColors[(t.chapter - 1) % 6]}};
    // Negative means the orders were too many to tell, so the field is left out rather than
    // written as -1.
    if (c.fewest.retakes >= 0) c.map.header.push_back({"retakes", std::to_string(c.fewest.retakes)});
    return c;
}

// Fills c as it goes, so after false its measures are only partly renewed. TryRoom passes c.map as
// `map` along with c itself, so this must not write to c.map.
bool MeasureMap(const LevelMap& map, const std::vector<char>& mechanic, const Limits& limits, Candidate& c,
                std::string& why) {
    solve::Board at;
    if (!BuildBoard(map, at, why)) return false;
    if (!GraphFits(at)) return why = "too large to map whole", false;
    StateGraph g = ExploreFrom(at, solve::StartArrangement(at), limits.budget);
    if (!g.complete) return why = "over budget", false;
    c.reachable = static_cast<int64_t>(g.states.size());
    c.fewest = MeasureFrom(g, 0);
    if (c.fewest.par < 0) return why = "unwinnable", false;
    // -1 also stands for a board without flasks, which callers read as nothing to chase.
    if (at.BonusCount() == 0) c.fewest.allFlasksPar = -1;

    solve::SearchResult r = Solve(at, limits);
    c.explored = r.explored;
    c.seconds = r.seconds;
    // Two separate searches must agree on par, and on the every-flask par when there are flasks. A
    // mismatch drops the board, since neither number can then be relied on.
    if (Slides(r.fewest) != c.fewest.par || (at.BonusCount() > 0 && Slides(r.allBonus) != c.fewest.allFlasksPar)) {
        std::fprintf(stderr, "%s: the game's search gives par %d (every flask %d), the generator %d (%d)\n",
                     map.name.c_str(), Slides(r.fewest), Slides(r.allBonus), c.fewest.par, c.fewest.allFlasksPar);
        return why = "disagreement", false;
    }
    // The seconds depend on the machine, so a seed near the time limit may pass on one and fail on
    // another.
    if (r.explored > limits.budget || r.seconds > limits.maxSeconds) return why = "over budget", false;

    // The mechanic: each piece held still (or its burn delay taken away) must cost a win or three
    // slides; the ones that do not are left out of needs.
    c.held.clear();
    // TryRoom's flask trial arrives with the earlier results copied in; without clearing, each
    // letter would be listed twice.
    c.needs.clear();
    c.pieces = 0;
    for (const auto& o : at.objects) c.pieces += o.movable ? 1 : 0;
    for (char letter : mechanic) {
        int o = ObjectOf(at, letter);
        // Letters the template named but the map does not hold are left out of both held and
        // needs.
        if (o < 0) continue;
        solve::Board without = at;
        HeldStill h;
        h.letter = letter;
        const LegendEntry* e = map.Find(letter);
        // A piece whose legend line has wait= is judged by its delay and stays free to slide.
        h.delay = e && e->hasWait;
        bool needed = false;
        if (h.delay) {
            for (auto& p : without.objects[o].parts) p.waitBeforeBurn = 1;
            solve::SearchResult w = Solve(without, limits);
            h.winnable = w.fewest.found;
            h.par = Slides(w.allBonus);
            // Any change in either par counts here, shorter or longer, unlike the three slides
            // asked of a held piece.
            needed = Slides(w.allBonus) != c.fewest.allFlasksPar || Slides(w.fewest) != c.fewest.par;
        } else {
            // Clearing both flags fixes a sliding piece or a gate where the start has it.
            without.objects[o].movable = false;
            without.objects[o].isGate = false;
            solve::SearchResult w = Solve(without, limits);
            h.winnable = w.fewest.found;
            h.par = Slides(w.fewest);
            // With par 10, a held par of 13 makes the piece needed and 12 does not.
            needed = !w.fewest.found || h.par >= c.fewest.par + 3;
        }
        c.held.push_back(h);
        if (needed) c.needs += (c.needs.empty() ? "" : " ") + std::string(1, letter);
    }
    return true;
}

// Rooms of different size score 0, even when one is the other turned by a quarter.
double Similarity(const LevelMap& a, const LevelMap& b) {
    if (a.Width() != b.Width() || a.Depth() != b.Depth()) return 0;
    auto what = [](const LevelMap& m, int col, int row) {
        char t = m.TileAt(col, row), p = m.PieceAt(col, row);
        // Describes a cell without its letter, plate number or burning sides: a sliding bench on
        // floor reads ".ls", a fixed water barrel ".wf", and plates 1 to 9 all read "p".
        std::string cell(1, t >= '1' && t <= '9' ? 'p' : t);
        if (p == 'S' || p == 'G') return cell + p;
        const LegendEntry* e = m.Find(p);
        if (!e) return cell;
        return cell + (e->kind == "water" ? "w" : KindLength(e->kind) > 1 ? "l" : "s") + e->move[0];
    };
    int w = a.Width(), d = a.Depth();
    double best = 0;
    // Bit 1 mirrors the columns and bit 2 the rows, so 3 is a half turn.
    for (int flip = 0; flip < 4; ++flip) {
        int same = 0, used = 0;
        for (int row = 0; row < d; ++row)
            for (int col = 0; col < w; ++col) {
                std::string x = what(a, col, row);
                std::string y = what(b, flip & 1 ? w - 1 - col : col, flip & 2 ? d - 1 - row : row);
                // Floor that is bare in both rooms is not counted, or large empty rooms would all
                // look alike. Holes do count, so a shared outline raises the score.
                if (x == "." && y == ".") continue;
                ++used;
                same += x == y;
            }
        if (used) best = std::max(best, static_cast<double>(same) / used);
    }
    return best;
}

// The measures are written as '#' lines above the name, which ParseMap reads back as the map's
// comment.
std::string CandidateText(const Candidate& c) {
    const FewestMeasures& m = c.fewest;
    std::ostringstream o;
    if (!c.templateName.empty())
        o << "# Candidate from level-candidates " << c.origin << ", score "
          << std::round(c.score * 10) / 10 << ".\n";
    // Seconds become milliseconds with one decimal: 0.01234 s gives 123 after rounding, then 12.3.
    o << "# par " << m.par << "; every-flask par " << (m.allFlasksPar < 0 ? std::string("-") : std::to_string(m.allFlasksPar))
      << "; explored " << c.explored << " (" << c.reachable << " reachable, " << std::round(c.seconds * 1e4) / 10
      << " ms)\n";
    o << "# pieces taken up again " << (m.retakes < 0 ? std::string("? (too many orders)") : std::to_string(m.retakes))
      << "; pieces needed " << (m.piecesNeeded < 0 ? std::string("?") : std::to_string(m.piecesNeeded)) << " of "
      << c.pieces << "; runs " << m.runs << "; fewest-slide orders " << m.orders << "\n";
    if (c.tapPar != -2)
        o << "# only pieces a tap through the camera reaches: "
          << (c.tapPar < 0 ? std::string("not solvable") : "par " + std::to_string(c.tapPar)) << "\n";
    o << "# held still:";
    for (const auto& h : c.held) {
        o << " " << h.letter << (h.delay ? " (delay 1 s) " : " ") << "->";
        // For a delay, par holds the every-flask figure; for a held piece it is the plain par,
        // printed only if the board can still be won.
        if (h.delay) o << " every-flask par " << (h.par < 0 ? std::string("none") : std::to_string(h.par)) << ";";
        else o << (h.winnable ? " par " + std::to_string(h.par) : std::string(" unwinnable")) << ";";
    }
    o << "\n";
    LevelMap body = c.map;
    // The old comment is dropped so that rewriting a map read from a file does not stack a second
    // set of measures on the first.
    body.comment.clear();
    return o.str() + WriteMap(body);
}

}  // namespace ember::candidates
