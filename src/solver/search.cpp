/*
 * Plays the sliding rules on a board model and finds a fewest-slide win by breadth-first search.
 * Prepare flattens the board into tables; Occupy spreads an arrangement, one anchor tile per
 * object, into who stands where; TryMoveObject tests a slide against that, and Settle lets the
 * gates answer before Judge rules on the result. One-off functions such as ApplySlide prepare the
 * board anew on each call, while SlideRules prepares it once and needs Visit before Judge or
 * Moves. SlideSearch queues packed arrangements and can run in slices. A separate ray test decides
 * which pieces a press can pick.
 */
#include "solver/search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "platform/ray.h"
#include "solver/arrangement_set.h"

namespace ember::solve {


// Measures the span from the lowest to the highest x, gaps included: tiles from x -2 to 3 give a
// width of 6.
int Board::width() const {
    if (tiles.empty()) return 0;
    int lo = tiles[0].x, hi = tiles[0].x;
    for (const auto& t : tiles) lo = std::min(lo, t.x), hi = std::max(hi, t.x);
    return hi - lo + 1;
}

int Board::depth() const {
    if (tiles.empty()) return 0;
    int lo = tiles[0].z, hi = tiles[0].z;
    for (const auto& t : tiles) lo = std::min(lo, t.z), hi = std::max(hi, t.z);
    return hi - lo + 1;
}

int Board::BonusCount() const {
    int n = 0;
    for (const auto& t : tiles) n += t.isBonus ? 1 : 0;
    return n;
}

namespace {

// Everything about the board that does not change between arrangements, laid out for speed.
struct Prepared {
    const Board* board = nullptr;
    std::vector<SpreadPart> parts;     // every part of every object, object by object
    std::vector<int> partObject;       // object of each part
    std::vector<int> firstPart;        // per object
    std::vector<int> startPart;        // the start object's part, -1 none
    // partTileFrom[object][anchor * partCount + k]: tile of part k when part 0 stands on anchor.
    std::vector<std::vector<int>> partTileFrom;
    std::vector<int> mobile;           // objects that can ever move (slid by the player or gates)
    int startPartIndex = -1;
    // Presses: per tile, the tiles whose column a ray from the camera to a piece on it crosses.
    bool hasCamera = false;
    std::vector<std::vector<int>> rayTiles;
};

struct Vec {
    float v[3];
};

// Distance along the ray to the box (offset by `at`), or a negative number when it misses: the
// colliders' own test, so that the model picks what a press picks.
float HitBox(const Vec& o, const Vec& d, const Box& b, const Vec& at) {
    if (!b.set) return -1;
    Vec3 lo{b.lo[0] + at.v[0], b.lo[1] + at.v[1], b.lo[2] + at.v[2]};
    Vec3 hi{b.hi[0] + at.v[0], b.hi[1] + at.v[1], b.hi[2] + at.v[2]};
    float t = -1;
    return RayMeetsBox({o.v[0], o.v[1], o.v[2]}, {d.v[0], d.v[1], d.v[2]}, lo, hi, t) ? t : -1;
}

Vec TileAt3(const BoardTile& t) { return {{static_cast<float>(t.x), t.y, static_cast<float>(t.z)}}; }

// The ray of a press aimed at a piece standing on tile t (the node sits 1 above the tile).
void AimRay(const Board& b, int t, Vec& o, Vec& d) {
    Vec aim = TileAt3(b.tiles[t]);
    aim.v[1] += 1;
    float len = 0;
    for (int i = 0; i < 3; ++i) {
        o.v[i] = b.camera[i];
        d.v[i] = aim.v[i] - o.v[i];
        len += d.v[i] * d.v[i];
    }
    len = std::sqrt(len);
    for (float& x : d.v) x /= len;
}

// Narrows down, once per board, which tiles a press must be tested against. The lists depend on
// the camera and the tiles, not on where the pieces stand, so they hold for every arrangement, but
// a moved camera needs a new Prepared.
void PrepareRays(Prepared& p) {
    const Board& b = *p.board;
    p.hasCamera = b.hasCamera;
    if (!p.hasCamera) return;
    p.rayTiles.resize(b.tiles.size());
    // A column over each tile, tall enough for any piece on it.
    for (size_t t = 0; t < b.tiles.size(); ++t) {
        Vec o, d;
        AimRay(b, static_cast<int>(t), o, d);
        for (size_t c = 0; c < b.tiles.size(); ++c) {
            Box column;
            column.set = true;
            column.lo[0] = -0.5f, column.hi[0] = 0.5f;
            // Heights are relative to the tile's own y. The column must enclose the boxes of the
            // tile and of the pieces on it, because PartPickable looks at no tile outside the
            // list.
            column.lo[1] = -1.0f, column.hi[1] = 3.5f;
            column.lo[2] = -0.5f, column.hi[2] = 0.5f;
            if (HitBox(o, d, column, TileAt3(b.tiles[c])) >= 0) p.rayTiles[t].push_back(static_cast<int>(c));
        }
    }
}

// Whether a press aimed at part k of an object lands on the object: the first collider the ray
// meets must be one of its parts (a taller piece in front may catch it, or the ray may pass over
// a low piece onto the floor behind).
bool PartPickable(const Prepared& p, const std::vector<int>& occupant, const std::vector<int>& partTile,
                  int object, int k) {
    const Board& b = *p.board;
    int t = partTile[p.firstPart[object] + k];
    if (t < 0) return false;
    Vec o, d;
    AimRay(b, t, o, d);
    // The tiles come in index order, not by distance, so the whole list is walked to find the
    // nearest hit.
    float best = 1e30f;
    int owner = -1;
    for (int c : p.rayTiles[t]) {
        Vec at = TileAt3(b.tiles[c]);
        float h = HitBox(o, d, b.tiles[c].box, at);
        // The floor takes part with owner -1, so a tile's box nearer than the pieces makes the
        // press miss.
        if (h >= 0 && h < best) best = h, owner = -1;
        int part = occupant[c];
        if (part < 0) continue;
        const BoardPart& bp = b.objects[p.partObject[part]].parts[part - p.firstPart[p.partObject[part]]];
        h = HitBox(o, d, bp.box, at);
        if (h >= 0 && h < best) best = h, owner = p.partObject[part];
    }
    // A hit on a different part of the same object is good enough. A ray that meets nothing leaves
    // owner at -1 and fails.
    return owner == object;
}

// The part a press should aim at to pick the object, -1 when every part is hidden.
int PickPart(const Prepared& p, const std::vector<int>& occupant, const std::vector<int>& partTile,
             int object) {
    size_t n = p.board->objects[object].parts.size();
    if (!p.hasCamera) return 0;
    for (size_t k = 0; k < n; ++k)
        if (PartPickable(p, occupant, partTile, object, static_cast<int>(k))) return static_cast<int>(k);
    return -1;
}

int TileAt(const Board& b, int x, int z) {
    for (size_t i = 0; i < b.tiles.size(); ++i)
        if (b.tiles[i].x == x && b.tiles[i].z == z) return static_cast<int>(i);
    return -1;
}

Prepared Prepare(const Board& b) {
    // Pack stores a tile index in one byte; with 255 tiles the highest index is 254.
    if (b.tiles.size() > 255) throw std::runtime_error("boards of more than 255 tiles are not supported");
    Prepared p;
    p.board = &b;
    int nt = static_cast<int>(b.tiles.size());
    for (size_t o = 0; o < b.objects.size(); ++o) {
        const BoardObject& obj = b.objects[o];
        p.firstPart.push_back(static_cast<int>(p.parts.size()));
        for (const BoardPart& part : obj.parts) {
            SpreadPart s;
            s.burnable = part.hasBurnable && part.isBurnable;
            s.waterBarrel = part.isWaterBarrel;
            s.goal = part.isGoal;
            for (int d = 0; d < kDirCount; ++d) s.burns[d] = part.burns[d];
            s.wait = part.waitBeforeBurn;
            if (part.isStart) p.startPartIndex = static_cast<int>(p.parts.size());
            p.parts.push_back(s);
            p.partObject.push_back(static_cast<int>(o));
        }
        // Parts keep their lattice offsets from part 0 as the object slides.
        std::vector<int> table(static_cast<size_t>(nt) * obj.parts.size(), -1);
        int t0 = obj.parts.empty() ? -1 : obj.parts[0].tile;
        bool allPlaced = t0 >= 0;
        for (const auto& part : obj.parts) allPlaced = allPlaced && part.tile >= 0;
        for (int a = 0; a < nt; ++a)
            for (size_t k = 0; k < obj.parts.size(); ++k) {
                // An object with a part off the board has no full set of offsets, so its table is
                // filled for its own anchor alone. It is kept out of mobile below and so stays
                // there.
                if (!allPlaced) {
                    table[a * obj.parts.size() + k] = a == t0 ? obj.parts[k].tile : -1;
                    continue;
                }
                // With part 0 opened at (2,3) and part k at (3,3) the offset is (1,0), so an
                // anchor at (5,1) puts part k on (6,1), or on -1 when no tile lies there.
                int dx = b.tiles[obj.parts[k].tile].x - b.tiles[t0].x;
                int dz = b.tiles[obj.parts[k].tile].z - b.tiles[t0].z;
                table[a * obj.parts.size() + k] = TileAt(b, b.tiles[a].x + dx, b.tiles[a].z + dz);
            }
        p.partTileFrom.push_back(std::move(table));
        // Objects left out keep one anchor for good, so the search keys need not carry them.
        if (allPlaced && (obj.movable || obj.isGate)) p.mobile.push_back(static_cast<int>(o));
    }
    PrepareRays(p);
    return p;
}

int PartTile(const Prepared& p, const Arrangement& a, int object, int k) {
    int anchor = a[object];
    if (anchor < 0) return -1;
    size_t n = p.board->objects[object].parts.size();
    return p.partTileFrom[object][anchor * n + k];
}

// Tile occupancy of an arrangement: the part on each tile, -1 for none.
void Occupy(const Prepared& p, const Arrangement& a, std::vector<int>& occupant,
            std::vector<int>& partTile) {
    const Board& b = *p.board;
    occupant.assign(b.tiles.size(), -1);
    partTile.assign(p.parts.size(), -1);
    for (size_t o = 0; o < b.objects.size(); ++o) {
        size_t n = b.objects[o].parts.size();
        for (size_t k = 0; k < n; ++k) {
            int t = PartTile(p, a, static_cast<int>(o), static_cast<int>(k));
            int part = p.firstPart[o] + static_cast<int>(k);
            partTile[part] = t;
            if (t >= 0) occupant[t] = part;
        }
    }
}

// The move test of a grid object: each part steps `distance` tiles; only the last tile must be
// free or held by the same object. Gives the new anchor, or -1 when refused.
int TryMoveObject(const Prepared& p, const Arrangement& a, const std::vector<int>& occupant,
                  int object, int dir, int distance) {
    const Board& b = *p.board;
    size_t n = b.objects[object].parts.size();
    int newAnchor = -1;
    for (size_t k = 0; k < n; ++k) {
        int t = PartTile(p, a, object, static_cast<int>(k));
        if (t < 0) return -1;
        // A missing neighbour refuses the move even midway, so a gate of distance 3 needs tiles
        // along its whole path, though pieces standing on the first two do not block it.
        for (int s = 0; s < std::max(distance, 1); ++s) {
            t = b.tiles[t].neighbor[dir];
            if (t < 0) return -1;
        }
        int o = occupant[t];
        // A long piece sliding lengthwise steps onto its own tiles: one on tiles 4 and 5 moving to
        // 5 and 6 finds its own part on 5, which must not block it.
        if (o >= 0 && p.partObject[o] != object) return -1;
        if (o == -2) return -1;
        if (k == 0) newAnchor = t;
    }
    return newAnchor;
}

// Moves gates until they agree with their plates: away from home while something stands on the
// plate, back when it is empty. The occupancy tables must match the arrangement on entry and still
// match it on return. A gate whose way is blocked stays put and is tried again in the next round
// if another gate moved, or at the next call.
void Settle(const Prepared& p, Arrangement& a, std::vector<int>& occupant,
            std::vector<int>& partTile) {
    const Board& b = *p.board;
    // Gates can press other plates; a few rounds settle any board we build.
    for (int round = 0; round < 8; ++round) {
        bool moved = false;
        for (int o : p.mobile) {
            const BoardObject& g = b.objects[o];
            if (!g.isGate || g.gatePlateTile < 0) continue;
            // Occupancy includes the gates' own parts, so one gate can hold down another's plate.
            bool down = occupant[g.gatePlateTile] != -1;
            int home = g.parts[0].tile;
            bool atHome = a[o] == home;
            int to = -1;
            if (down && atHome)
                to = TryMoveObject(p, a, occupant, o, g.gateDir, g.gateDistance);
            else if (!down && !atHome)
                to = TryMoveObject(p, a, occupant, o, InvertDir(g.gateDir), g.gateDistance);
            if (to >= 0) {
                a[o] = to;
                // The tables are renewed at once, because gates later in this same round are
                // tested against them.
                Occupy(p, a, occupant, partTile);
                moved = true;
            }
        }
        if (!moved) return;
    }
}

Verdict Judge(const Prepared& p, const Arrangement& a, const std::vector<int>& occupant,
              const std::vector<int>& partTile) {
    SpreadView v;
    v.board = p.board;
    v.parts = &p.parts;
    v.occupant = &occupant;
    v.partTile = &partTile;
    v.startTile = p.startPartIndex >= 0 ? partTile[p.startPartIndex] : -1;
    (void)a;
    return JudgeSpread(v);
}

}  // namespace

// Gates are settled too, so a plate covered where the level opens has already moved its gate if
// the way is free. The result can therefore differ from the tiles written in the board.
Arrangement StartArrangement(const Board& board) {
    Arrangement a;
    for (const auto& o : board.objects) a.push_back(o.parts.empty() ? -1 : o.parts[0].tile);
    Prepared p = Prepare(board);
    std::vector<int> occupant, partTile;
    Occupy(p, a, occupant, partTile);
    Settle(p, a, occupant, partTile);
    return a;
}

// On a refusal the arrangement is left untouched. On success it holds both the slid object's new
// anchor and the gates' answer, which together make one slide. The direction is not checked, so it
// must be a valid index.
bool ApplySlide(const Board& board, Arrangement& a, const Slide& s) {
    Prepared p = Prepare(board);
    if (s.object < 0 || s.object >= static_cast<int>(board.objects.size()) ||
        !board.objects[s.object].movable)
        return false;
    std::vector<int> occupant, partTile;
    Occupy(p, a, occupant, partTile);
    int to = TryMoveObject(p, a, occupant, s.object, s.dir, 1);
    if (to < 0) return false;
    a[s.object] = to;
    Occupy(p, a, occupant, partTile);
    Settle(p, a, occupant, partTile);
    return true;
}

void SettleGates(const Board& board, Arrangement& a) {
    Prepared p = Prepare(board);
    std::vector<int> occupant, partTile;
    Occupy(p, a, occupant, partTile);
    Settle(p, a, occupant, partTile);
}

Verdict JudgeArrangement(const Board& board, const Arrangement& a) {
    Prepared p = Prepare(board);
    std::vector<int> occupant, partTile;
    Occupy(p, a, occupant, partTile);
    return Judge(p, a, occupant, partTile);
}

std::vector<Slide> PickableSlides(const Board& board, const Arrangement& a) {
    std::vector<Slide> out;
    for (size_t o = 0; o < board.objects.size(); ++o) {
        if (AimPart(board, a, static_cast<int>(o)) < 0) continue;
        for (int d = 0; d < kDirCount; ++d) {
            Arrangement next = a;
            Slide s{static_cast<int>(o), d};
            if (ApplySlide(board, next, s)) out.push_back(s);
        }
    }
    return out;
}

int AimPart(const Board& board, const Arrangement& a, int object) {
    Prepared p = Prepare(board);
    std::vector<int> occupant, partTile;
    Occupy(p, a, occupant, partTile);
    return PickPart(p, occupant, partTile, object);
}

bool TouchCanReach(const Board& board, const Arrangement& a, int object, float pan[2]) {
    if (pan) pan[0] = pan[1] = 0;
    if (AimPart(board, a, object) >= 0) return true;
    // The shortest pans first, so that a pan stops well inside the pan area's edge.
    std::vector<std::pair<float, float>> offsets;
    const float steps[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
    for (float sx : steps)
        for (float sz : steps)
            if (sx != 0 || sz != 0) offsets.emplace_back(sx, sz);
    auto reach = [](const std::pair<float, float>& o) {
        // The larger component weighs four times more, so half pans come before full ones: (0.5,
        // 0) scores 2.5, (0.5, 0.5) scores 3 and (1, 0) scores 5. Equal scores keep the order in
        // which the offsets were listed.
        return std::max(std::fabs(o.first), std::fabs(o.second)) * 4 + std::fabs(o.first) + std::fabs(o.second);
    };
    std::stable_sort(offsets.begin(), offsets.end(), [&](const auto& l, const auto& r) { return reach(l) < reach(r); });
    Board moved = board;
    for (auto [sx, sz] : offsets) {
        float dx = sx * board.panBounds[0], dz = sz * board.panBounds[1];
        // Where an axis has no room to pan, some offsets collapse onto the unmoved camera, which
        // was tried first.
        if (dx == 0 && dz == 0) continue;
        moved.camera[0] = board.camera[0] + dx;
        moved.camera[2] = board.camera[2] + dz;
        if (AimPart(moved, a, object) >= 0) {
            if (pan) pan[0] = dx, pan[1] = dz;
            return true;
        }
    }
    return false;
}

std::vector<int> PartTiles(const Board& board, const Arrangement& a, int object) {
    Prepared p = Prepare(board);
    std::vector<int> out;
    for (size_t k = 0; k < board.objects[object].parts.size(); ++k)
        out.push_back(PartTile(p, a, object, static_cast<int>(k)));
    return out;
}

// The Prepared here points at the board beside it, so this lives on the heap: moving a SlideRules
// moves the pointer to it and leaves the board's address valid. cur, occupant and partTile belong
// to the last Visit; occ2 and pt2 are scratch space for Moves.
struct SlideRules::Impl {
    Board board;
    SearchLimits limits;
    Prepared p;
    bool hasGates = false;
    Arrangement cur;
    std::vector<int> occupant, partTile, occ2, pt2;
};

SlideRules::SlideRules(const Board& board, const SearchLimits& limits) : s_(std::make_unique<Impl>()) {
    s_->board = board;
    s_->limits = limits;
    s_->p = Prepare(s_->board);
    for (int o : s_->p.mobile) s_->hasGates = s_->hasGates || s_->board.objects[o].isGate;
}

SlideRules::~SlideRules() = default;
SlideRules::SlideRules(SlideRules&&) noexcept = default;
SlideRules& SlideRules::operator=(SlideRules&&) noexcept = default;

const Board& SlideRules::board() const { return s_->board; }
Arrangement SlideRules::Start() const { return StartArrangement(s_->board); }
const std::vector<int>& SlideRules::Mobile() const { return s_->p.mobile; }
// At least one byte, so that a board where nothing moves still has a key: the single 0 that Pack
// writes.
size_t SlideRules::KeyWidth() const { return std::max<size_t>(s_->p.mobile.size(), 1); }

void SlideRules::Pack(const Arrangement& a, uint8_t* key) const {
    key[0] = 0;
    for (size_t i = 0; i < s_->p.mobile.size(); ++i) key[i] = static_cast<uint8_t>(a[s_->p.mobile[i]]);
}

// Writes the mobile objects' anchors only, so the arrangement must already have its full size and
// hold the right tiles for the fixed ones.
void SlideRules::Unpack(const uint8_t* key, Arrangement& a) const {
    for (size_t i = 0; i < s_->p.mobile.size(); ++i) a[s_->p.mobile[i]] = key[i];
}

void SlideRules::Visit(const Arrangement& a) {
    s_->cur = a;
    Occupy(s_->p, s_->cur, s_->occupant, s_->partTile);
}

Verdict SlideRules::Judge() const { return ::ember::solve::Judge(s_->p, s_->cur, s_->occupant, s_->partTile); }

// Fills the vector from the front and returns how many entries count. It is not shrunk, so entries
// past that number are left over from earlier calls and must be ignored.
size_t SlideRules::Moves(std::vector<Move>& out) {
    Impl& s = *s_;
    const Prepared& p = s.p;
    size_t count = 0;
    for (int o : p.mobile) {
        if (!s.board.objects[o].movable) continue;
        for (int d = 0; d < kDirCount; ++d) {
            int to = TryMoveObject(p, s.cur, s.occupant, o, d, 1);
            if (to < 0) continue;
            if (out.size() <= count) out.emplace_back();
            Move& m = out[count++];
            m.slide = {o, d};
            m.to = s.cur;
            m.to[o] = to;
            if (s.hasGates) {
                // Only the slid object's tiles change before the gates answer.
                s.occ2 = s.occupant;
                s.pt2 = s.partTile;
                size_t n = s.board.objects[o].parts.size();
                // Clearing needs a loop of its own because a piece may enter tiles it is leaving.
                // Going from tiles 4 and 5 to 5 and 6, one joint loop would put part 0 on 5 and
                // then wipe it when part 1 leaves 5.
                for (size_t k = 0; k < n; ++k) s.occ2[s.partTile[p.firstPart[o] + k]] = -1;
                for (size_t k = 0; k < n; ++k) {
                    int t = PartTile(p, m.to, o, static_cast<int>(k));
                    s.occ2[t] = p.firstPart[o] + static_cast<int>(k);
                    s.pt2[p.firstPart[o] + k] = t;
                }
                Settle(p, m.to, s.occ2, s.pt2);
            }
        }
    }
    return count;
}

// An index means the same arrangement in set, parent and via, and that order is the queue itself:
// entries before head are expanded, the rest wait. The three must therefore grow together.
struct SlideSearch::State {
    SlideRules rules;
    SearchLimits limits;
    SearchResult r;
    int bonusTotal = 0;
    bool wantBonus = false;
    ArrangementSet set{1};
    ChunkedArray<int64_t> parent;
    ChunkedArray<Slide> via;
    std::vector<uint8_t> key;
    std::vector<SlideRules::Move> moves;
    Arrangement cur;
    int64_t head = 0;
    bool done = false;
    double seconds = 0;

    State(const Board& b, const SearchLimits& l) : rules(b, l), limits(l) {}

    // Walks from the arrangement back to the start, whose parent is -1, then reverses the slides
    // into playing order. The start itself gives an empty list.
    std::vector<Slide> SlidesTo(int64_t index) const {
        std::vector<Slide> out;
        for (int64_t i = index; parent[i] >= 0; i = parent[i]) out.push_back(via[i]);
        return std::vector<Slide>(out.rbegin(), out.rend());
    }

    void Begin() {
        bonusTotal = rules.board().BonusCount();
        wantBonus = limits.wantAllBonus && bonusTotal > 0;
        // The start also supplies the fixed objects' anchors, which Unpack leaves alone.
        cur = rules.Start();
        set = ArrangementSet(rules.KeyWidth());
        key.assign(rules.KeyWidth(), 0);
        bool added = false;
        rules.Pack(cur, key.data());
        set.Insert(key.data(), added);
        parent.push_back(-1);
        via.push_back({});
    }

    // Judges the arrangement at the head of the queue and queues its neighbours; true when the
    // search has what it wants.
    bool Expand() {
        rules.Unpack(set.At(head), cur);
        rules.Visit(cur);
        Verdict v = rules.Judge();
        ++r.explored;
        if (head == 0) r.start = v;
        // Arrangements leave the queue in order of their distance from the start, so the first win
        // met is a fewest-slide one. The search may go on past it for a win that collects the
        // bonuses.
        if (v.won && !r.fewest.found) {
            r.fewest = {true, SlidesTo(head), v};
            if (bonusTotal == 0) r.allBonus = r.fewest;
        }
        if (v.won && wantBonus && !r.allBonus.found && v.bonusesCollected >= bonusTotal)
            r.allBonus = {true, SlidesTo(head), v};
        // Returns before head moves on, so that Run does not take a search stopped by success for
        // an exhausted one, even at the last entry of the queue.
        if (r.fewest.found && (r.allBonus.found || !wantBonus)) return true;

        size_t n = rules.Moves(moves);
        for (size_t i = 0; i < n; ++i) {
            rules.Pack(moves[i].to, key.data());
            bool added = false;
            set.Insert(key.data(), added);
            // An arrangement seen before was reached in as few slides or fewer, so its first
            // parent stays.
            if (added) {
                parent.push_back(head);
                via.push_back(moves[i].slide);
            }
        }
        ++head;
        // Checked after a whole expansion, so the set can pass the limit by the neighbours just
        // added. Those still queued are left unjudged, which is why no win found here does not
        // prove the level unwinnable.
        if (static_cast<int64_t>(set.Size()) > limits.maxArrangements) {
            r.hitLimit = true;
            return true;
        }
        return false;
    }
};

SlideSearch::SlideSearch(const Board& board, const SearchLimits& limits)
    : s_(std::make_unique<State>(board, limits)) {
    auto t0 = std::chrono::steady_clock::now();
    s_->Begin();
    s_->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

SlideSearch::~SlideSearch() = default;
SlideSearch::SlideSearch(SlideSearch&&) noexcept = default;
SlideSearch& SlideSearch::operator=(SlideSearch&&) noexcept = default;

// Can be called again to go on where it stopped; true means the search has ended. Even with a
// limit of 0 or a deadline already past, a call expands one waiting arrangement, so repeated calls
// make progress.
bool SlideSearch::Run(std::chrono::steady_clock::time_point deadline, int64_t maxArrangements) {
    State& s = *s_;
    if (s.done) return true;
    auto t0 = std::chrono::steady_clock::now();
    // The clock is read every few arrangements: one expansion takes microseconds.
    constexpr int kBetweenClockReads = 16;
    for (int64_t i = 0;; ++i) {
        // An empty queue ends the search, and it must be tested first since Expand reads the entry
        // at head.
        if (s.head >= static_cast<int64_t>(s.set.Size()) || s.Expand()) {
            s.done = true;
            break;
        }
        if (i + 1 >= maxArrangements) break;
        // The first reading comes after 16 expansions, so a call can run that far past its
        // deadline.
        if (i % kBetweenClockReads == kBetweenClockReads - 1 && std::chrono::steady_clock::now() >= deadline)
            break;
    }
    auto t1 = std::chrono::steady_clock::now();
    s.seconds += std::chrono::duration<double>(t1 - t0).count();
    // These two figures are filled in when the search ends; until then they say nothing. The
    // seconds are renewed on each call that does work and add up over the slices, without the
    // pauses between them.
    if (s.done) {
        s.r.exhausted = !s.r.hitLimit && s.head >= static_cast<int64_t>(s.set.Size());
        s.r.reached = static_cast<int64_t>(s.set.Size());
    }
    s.r.seconds = s.seconds;
    return s.done;
}

bool SlideSearch::Done() const { return s_->done; }
const SearchResult& SlideSearch::Result() const { return s_->r; }

SearchResult Search(const Board& board, const SearchLimits& limits) {
    SlideSearch search(board, limits);
    // The latest possible time point serves as no deadline at all.
    search.Run(std::chrono::steady_clock::time_point::max());
    return search.Result();
}

}  // namespace ember::solve
