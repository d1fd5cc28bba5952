/*
 * Maps all arrangements reachable from a start as a graph and measures it. ExploreFrom walks
 * breadth first, packing each arrangement into one 64-bit word, and stores the slides as one flat
 * edge list in which edgeStart marks where each state's slides begin. DistanceTo then works
 * backwards from the wins, and MeasureFrom follows those distances forwards along the fewest-slide
 * solutions. The packing holds only for boards that pass GraphFits, and the distances exist only
 * when the graph is complete.
 */
#include "state_graph.h"

#include <algorithm>
#include <bit>
#include <unordered_map>


namespace ember::candidates {

namespace {

constexpr int kBits = 6;
// Ten objects of six bits use 60 bits, so a packed arrangement within GraphFits' limits has its
// top four bits clear and can never equal this marker.
constexpr uint64_t kEmpty = ~0ull;

// The solver's own rules for the walk (solve::SlideRules), with arrangements packed six bits an
// object into one word.
struct Rules {
    solve::SlideRules rules;
    std::vector<int> mobile;
    int bonusTotal = 0;
    std::vector<solve::SlideRules::Move> moves;

    explicit Rules(const solve::Board& b) : rules(b, Limits()), mobile(rules.Mobile()), bonusTotal(b.BonusCount()) {}
    static solve::SearchLimits Limits() {
        solve::SearchLimits l;
        return l;
    }
    uint64_t Pack(const solve::Arrangement& a) const {
        uint64_t key = 0;
        // The object at position i in `mobile` takes bits 6i to 6i+5: values 5 and 9 pack to 5 + 9
        // * 64 = 581.
        for (size_t i = 0; i < mobile.size(); ++i) key |= static_cast<uint64_t>(a[mobile[i]]) << (kBits * i);
        return key;
    }
    // Writes only the mobile objects, so `a` must already hold the values of the rest.
    void UnpackInto(uint64_t key, solve::Arrangement& a) const {
        for (size_t i = 0; i < mobile.size(); ++i) a[mobile[i]] = static_cast<int>((key >> (kBits * i)) & 63);
    }
    int MobileIndex(int object) const {
        return static_cast<int>(std::find(mobile.begin(), mobile.end(), object) - mobile.begin());
    }
};

// Open addressing from packed arrangement to its index.
class Index {
public:
    // The size must be a power of two, because slots are picked and wrapped with a mask of size -
    // 1.
    Index() { Resize(1 << 12); }
    // Returns the index already stored for a known key, ignoring `value`; a new key takes `value`.
    // `added` tells the two apart.
    int32_t Insert(uint64_t key, int32_t value, bool& added) {
        // Growing before the table is more than half full leaves free slots, without which the
        // probing loop could run forever.
        if ((count_ + 1) * 2 > keys_.size()) Grow();
        size_t s = Slot(key);
        while (keys_[s] != kEmpty) {
            if (keys_[s] == key) {
                added = false;
                return values_[s];
            }
            s = (s + 1) & (keys_.size() - 1);
        }
        keys_[s] = key;
        values_[s] = value;
        ++count_;
        added = true;
        return value;
    }

private:
    size_t Slot(uint64_t key) const {
        uint64_t h = (key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 20) & (keys_.size() - 1);
    }
    void Resize(size_t n) {
        keys_.assign(n, kEmpty);
        values_.assign(n, -1);
    }
    void Grow() {
        auto keys = std::move(keys_);
        auto values = std::move(values_);
        Resize(keys.size() * 2);
        // Slots depend on the table's size, so each key is placed anew. The keys are known to
        // differ, so only a free slot has to be found.
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == kEmpty) continue;
            size_t s = Slot(keys[i]);
            while (keys_[s] != kEmpty) s = (s + 1) & (keys_.size() - 1);
            keys_[s] = keys[i];
            values_[s] = values[i];
        }
    }
    std::vector<uint64_t> keys_;
    std::vector<int32_t> values_;
    size_t count_ = 0;
};

// Fewest slides from each state to the nearest target, or -1 when none can be reached. The edges
// are turned around and searched breadth first from all targets at once.
std::vector<int32_t> DistanceTo(const StateGraph& g, const std::vector<uint8_t>& target) {
    size_t n = g.states.size();
    std::vector<int32_t> revStart(n + 1, 0), rev;
    // Counting one place ahead makes the running sum give the starts: states with 2, 0 and 1
    // incoming edges get 0, 2, 2, 3.
    for (size_t e = 0; e < g.edgeTo.size(); ++e) ++revStart[g.edgeTo[e] + 1];
    for (size_t i = 0; i < n; ++i) revStart[i + 1] += revStart[i];
    rev.resize(g.edgeTo.size());
    std::vector<int32_t> fill(revStart.begin(), revStart.end() - 1);
    for (size_t u = 0; u < n; ++u)
        for (int32_t e = g.edgeStart[u]; e < g.edgeStart[u + 1]; ++e) rev[fill[g.edgeTo[e]]++] = static_cast<int32_t>(u);
    std::vector<int32_t> dist(n, -1), queue;
    for (size_t i = 0; i < n; ++i)
        if (target[i]) dist[i] = 0, queue.push_back(static_cast<int32_t>(i));
    for (size_t h = 0; h < queue.size(); ++h) {
        int32_t v = queue[h];
        for (int32_t e = revStart[v]; e < revStart[v + 1]; ++e) {
            int32_t u = rev[e];
            // A won arrangement ends the search: no fewest path passes through one.
            if (dist[u] < 0) dist[u] = dist[v] + 1, queue.push_back(u);
        }
    }
    return dist;
}

}  // namespace

bool GraphFits(const solve::Board& board) {
    int mobile = 0;
    for (const auto& o : board.objects) mobile += (o.movable || o.isGate) ? 1 : 0;
    return board.tiles.size() <= 63 && mobile <= 10;
}

// `states` is both the result and the queue, so a state's index is its order of discovery and the
// start is 0. Reaching `cap` returns a partial graph with `complete` false and no distances.
StateGraph ExploreFrom(const solve::Board& board, const solve::Arrangement& from, int64_t cap) {
    Rules r(board);
    StateGraph g;
    g.mobile = r.mobile;
    Index index;
    solve::Arrangement cur = from;
    // Gates are settled first so that state 0 is the arrangement as it stands with its gates in
    // place.
    solve::SettleGates(board, cur);
    bool added = false;
    g.states.push_back(r.Pack(cur));
    index.Insert(g.states[0], 0, added);
    g.complete = true;
    for (size_t head = 0; head < g.states.size() && g.complete; ++head) {
        r.UnpackInto(g.states[head], cur);
        // Judge and Moves take no arrangement and answer for the one last visited, so this comes
        // first.
        r.rules.Visit(cur);
        solve::Verdict v = r.rules.Judge();
        // 0 is no win, 1 a win, 2 a win with every flask. A board without flasks never gets 2.
        g.won.push_back(!v.won ? 0 : (r.bonusTotal > 0 && v.bonusesCollected >= r.bonusTotal) ? 2 : 1);
        g.edgeStart.push_back(static_cast<int32_t>(g.edgeTo.size()));
        size_t n = r.rules.Moves(r.moves);
        for (size_t m = 0; m < n; ++m) {
            uint64_t key = r.Pack(r.moves[m].to);
            // The index offered is the place the state will take if it is new, which keeps table
            // and vector in step.
            int32_t idx = index.Insert(key, static_cast<int32_t>(g.states.size()), added);
            if (added) {
                if (static_cast<int64_t>(g.states.size()) >= cap) {
                    g.complete = false;
                    break;
                }
                g.states.push_back(key);
            }
            g.edgeTo.push_back(idx);
            g.edgeObject.push_back(static_cast<uint8_t>(r.MobileIndex(r.moves[m].slide.object)));
        }
    }
    if (!g.complete) return g;
    // A closing entry, so that edgeStart[u + 1] also exists for the last state.
    g.edgeStart.push_back(static_cast<int32_t>(g.edgeTo.size()));
    std::vector<uint8_t> won(g.won.size()), all(g.won.size());
    for (size_t i = 0; i < won.size(); ++i) won[i] = g.won[i] >= 1, all[i] = g.won[i] >= 2;
    g.distWin = DistanceTo(g, won);
    g.distAllFlasks = r.bonusTotal > 0 ? DistanceTo(g, all) : g.distWin;
    return g;
}

// Flasks do not alter which slides are possible, so the graph is reused and only its wins are
// judged again. With no flask tiles every win counts.
std::vector<int32_t> DistanceWithFlasks(const StateGraph& g, const solve::Board& board,
                                        const std::vector<int>& flaskTiles) {
    solve::Board b = board;
    for (auto& t : b.tiles) t.isBonus = false;
    for (int t : flaskTiles) b.tiles[t].isBonus = true;
    Rules r(b);
    std::vector<uint8_t> all(g.states.size(), 0);
    solve::Arrangement a = solve::StartArrangement(b);
    for (size_t i = 0; i < g.states.size(); ++i) {
        if (!g.won[i]) continue;
        r.UnpackInto(g.states[i], a);
        r.rules.Visit(a);
        all[i] = r.rules.Judge().bonusesCollected >= static_cast<int>(flaskTiles.size());
    }
    return DistanceTo(g, all);
}

solve::Arrangement Unpack(const StateGraph& g, const solve::Board& board, uint64_t state) {
    // The packed word lacks the objects that never move; the start arrangement supplies them.
    solve::Arrangement a = solve::StartArrangement(board);
    for (size_t i = 0; i < g.mobile.size(); ++i) a[g.mobile[i]] = static_cast<int>((state >> (kBits * i)) & 63);
    return a;
}

solve::Board BoardAt(const solve::Board& board, const solve::Arrangement& a) {
    solve::Board out = board;
    for (size_t o = 0; o < board.objects.size(); ++o) {
        // Gates keep their place from the original board; only pieces are put where `a` has them.
        if (!board.objects[o].movable || board.objects[o].isGate) continue;
        std::vector<int> tiles = solve::PartTiles(board, a, static_cast<int>(o));
        for (size_t k = 0; k < tiles.size(); ++k) out.objects[o].parts[k].tile = tiles[k];
    }
    return out;
}

// Needs a complete graph. From a start that cannot win, the par stays -1 and the remaining
// measures keep their defaults.
FewestMeasures MeasureFrom(const StateGraph& g, int32_t start) {
    FewestMeasures m;
    m.par = g.distWin[start];
    m.allFlasksPar = g.distAllFlasks[start];
    if (m.par < 0) return m;
    // Layer by layer along the slides that bring a win one nearer.
    std::unordered_map<int32_t, double> ways{{start, 1.0}};
    // (state, last object, objects moved so far) -> fewest retakes
    struct Key {
        int32_t state;
        uint8_t last;
        uint16_t moved;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()((static_cast<uint64_t>(k.state) << 24) ^ (k.last << 16) ^ k.moved);
        }
    };
    // 0xff stands for no piece yet, so the first slide is never a retake.
    std::unordered_map<Key, int, KeyHash> layer{{Key{start, 0xff, 0}, 0}};
    constexpr size_t kLayerCap = 400'000;
    bool bounded = false;
    for (int step = 0; step < m.par; ++step) {
        std::unordered_map<int32_t, double> nextWays;
        for (auto& [u, w] : ways)
            for (int32_t e = g.edgeStart[u]; e < g.edgeStart[u + 1]; ++e)
                if (g.distWin[g.edgeTo[e]] == g.distWin[u] - 1) nextWays[g.edgeTo[e]] += w;
        ways = std::move(nextWays);
        // Past the cap only the retake measures are given up; the count of orders goes on to the
        // end.
        if (bounded) continue;
        std::unordered_map<Key, int, KeyHash> next;
        for (auto& [k, r] : layer)
            for (int32_t e = g.edgeStart[k.state]; e < g.edgeStart[k.state + 1]; ++e) {
                int32_t v = g.edgeTo[e];
                if (g.distWin[v] != g.distWin[k.state] - 1) continue;
                uint8_t o = g.edgeObject[e];
                // Sliding A, B, A gives one retake at the third slide; A, A, B gives none, as the
                // second A continues its run.
                bool retake = o != k.last && (k.moved >> o & 1);
                Key nk{v, o, static_cast<uint16_t>(k.moved | (1u << o))};
                int nr = r + (retake ? 1 : 0);
                auto it = next.find(nk);
                if (it == next.end()) next.emplace(nk, nr);
                else it->second = std::min(it->second, nr);
            }
        layer = std::move(next);
        if (layer.size() > kLayerCap) bounded = true;
    }
    for (auto& [u, w] : ways) m.orders += w;
    if (!bounded) {
        m.retakes = 1 << 20;
        m.piecesNeeded = 1 << 20;
        for (auto& [k, r] : layer) {
            int pieces = std::popcount(static_cast<unsigned>(k.moved));
            m.piecesNeeded = std::min(m.piecesNeeded, pieces);
            // Each run is either a piece's first or a retake, so A, B, A has 2 + 1 = 3 runs. Among
            // equal retakes the fewest runs win.
            if (r < m.retakes || (r == m.retakes && pieces + r < m.runs)) m.retakes = r, m.runs = pieces + r;
        }
    }
    return m;
}

}  // namespace ember::candidates
