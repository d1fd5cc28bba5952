#include "solver/measures.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <unordered_map>

#include "solver/arrangement_set.h"

namespace ember::solve {

const char* SlideLeadName(SlideLead lead) {
    switch (lead) {
        case SlideLead::kTowards: return "towards";
        case SlideLead::kSideways: return "sideways";
        case SlideLead::kAway: return "away";
        case SlideLead::kDeadEnd: return "dead end";
    }
    return "?";
}

namespace {

struct Edge {
    int32_t to;
    uint16_t object;  // index into Board::objects
    uint8_t dir;
};

// Every arrangement reachable from the start, numbered breadth first (so by slides from the
// start), with the slides between them.
struct ArrangementMap {
    std::vector<int32_t> depth;   // slides from the start
    std::vector<uint8_t> won;
    std::vector<int64_t> first;   // edges of arrangement i: [first[i], first[i + 1])
    std::vector<Edge> edges;
    bool complete = true;
    // Arrangements this close to the start have every slide mapped (all when complete).
    int32_t fullDepth = INT32_MAX;
    size_t size() const { return depth.size(); }
};

ArrangementMap MapArrangements(SlideRules& rules, int64_t limit, ArrangementSet& set) {
    ArrangementMap m;
    Arrangement cur = rules.Start();
    std::vector<uint8_t> key(rules.KeyWidth());
    std::vector<SlideRules::Move> moves;
    bool added = false;
    rules.Pack(cur, key.data());
    set.Insert(key.data(), added);
    m.depth.push_back(0);
    for (size_t head = 0; head < set.Size(); ++head) {
        rules.Unpack(set.At(static_cast<int64_t>(head)), cur);
        rules.Visit(cur);
        m.won.push_back(rules.Judge().won ? 1 : 0);
        m.first.push_back(static_cast<int64_t>(m.edges.size()));
        size_t n = rules.Moves(moves);
        for (size_t i = 0; i < n; ++i) {
            rules.Pack(moves[i].to, key.data());
            if (static_cast<int64_t>(set.Size()) >= limit && m.complete) {
                // Full: only slides to arrangements already mapped are kept from here on.
                m.complete = false;
                m.fullDepth = m.depth[head];
            }
            int64_t to;
            if (m.complete) {
                to = set.Insert(key.data(), added);
                if (added) m.depth.push_back(m.depth[head] + 1);
            } else {
                to = set.Lookup(key.data());
                if (to < 0) continue;
            }
            m.edges.push_back({static_cast<int32_t>(to), static_cast<uint16_t>(moves[i].slide.object),
                               static_cast<uint8_t>(moves[i].slide.dir)});
        }
    }
    m.first.push_back(static_cast<int64_t>(m.edges.size()));
    return m;
}

// The slides into each arrangement, for walking the map backwards.
struct Incoming {
    std::vector<int64_t> first;
    std::vector<int32_t> from;
};

Incoming Reverse(const ArrangementMap& m) {
    Incoming in;
    in.first.assign(m.size() + 1, 0);
    for (const Edge& e : m.edges) ++in.first[e.to + 1];
    for (size_t i = 0; i < m.size(); ++i) in.first[i + 1] += in.first[i];
    in.from.resize(m.edges.size());
    std::vector<int64_t> fill(in.first.begin(), in.first.end() - 1);
    for (size_t u = 0; u < m.size(); ++u)
        for (int64_t e = m.first[u]; e < m.first[u + 1]; ++e) in.from[fill[m.edges[e].to]++] = static_cast<int32_t>(u);
    return in;
}

// Fewest slides from each arrangement to a win, -1 where none can be reached.
std::vector<int32_t> DistanceToWin(const ArrangementMap& m, const Incoming& in) {
    std::vector<int32_t> dist(m.size(), -1);
    std::vector<int32_t> queue;
    for (size_t i = 0; i < m.size(); ++i)
        if (m.won[i]) dist[i] = 0, queue.push_back(static_cast<int32_t>(i));
    for (size_t q = 0; q < queue.size(); ++q) {
        int32_t v = queue[q];
        for (int64_t e = in.first[v]; e < in.first[v + 1]; ++e) {
            int32_t u = in.from[e];
            if (dist[u] < 0) dist[u] = dist[v] + 1, queue.push_back(u);
        }
    }
    return dist;
}

// Fewest slides from the start to a win that never move `object`; -1 none.
int ParWithout(const ArrangementMap& m, int object) {
    std::vector<int32_t> dist(m.size(), -1);
    std::vector<int32_t> queue{0};
    dist[0] = 0;
    for (size_t q = 0; q < queue.size(); ++q) {
        int32_t u = queue[q];
        if (m.won[u]) return dist[u];
        for (int64_t e = m.first[u]; e < m.first[u + 1]; ++e) {
            const Edge& edge = m.edges[e];
            if (edge.object == object || dist[edge.to] >= 0) continue;
            dist[edge.to] = dist[u] + 1;
            queue.push_back(edge.to);
        }
    }
    return -1;
}

// The arrangements on some fewest-slide solution: those at a win's depth `par` and, layer by
// layer back, those with a slide onto one of them from the layer before.
std::vector<uint8_t> FewestSlidePaths(const ArrangementMap& m, const Incoming& in, int par) {
    std::vector<uint8_t> on(m.size(), 0);
    std::vector<int32_t> layer;
    for (size_t i = 0; i < m.size(); ++i)
        if (m.won[i] && m.depth[i] == par) on[i] = 1, layer.push_back(static_cast<int32_t>(i));
    while (!layer.empty()) {
        std::vector<int32_t> before;
        for (int32_t v : layer)
            for (int64_t e = in.first[v]; e < in.first[v + 1]; ++e) {
                int32_t u = in.from[e];
                if (!on[u] && m.depth[u] + 1 == m.depth[v]) on[u] = 1, before.push_back(u);
            }
        layer.swap(before);
    }
    return on;
}

// Over the fewest-slide solutions, a walk forward through the layers keeping, for each
// arrangement, the pieces moved so far and the last one with the fewest retakes that reach it so.
// A retake is a slide of a piece moved before but not just now. False when the states grow past
// what is worth holding.
bool FewestRetakes(const ArrangementMap& m, const std::vector<uint8_t>& on, const std::vector<int>& pieceBit,
                   int par, int& retakes, int& runs) {
    constexpr size_t kMaxStates = 20'000'000;
    constexpr int kNoPiece = 63;
    // (last piece << 56 | pieces moved) -> fewest retakes, per arrangement still to be passed on.
    std::vector<std::unordered_map<uint64_t, int>> states(m.size());
    states[0][static_cast<uint64_t>(kNoPiece) << 56] = 0;
    size_t held = 1;
    retakes = runs = -1;
    for (size_t u = 0; u < m.size(); ++u) {
        if (!on[u] || states[u].empty()) continue;
        if (m.won[u] && m.depth[u] == par) {
            for (const auto& [key, r] : states[u]) {
                int moved = std::popcount(key & ((1ull << 56) - 1));
                if (retakes < 0 || r < retakes) retakes = r;
                if (runs < 0 || r + moved < runs) runs = r + moved;
            }
            continue;
        }
        for (int64_t e = m.first[u]; e < m.first[u + 1]; ++e) {
            const Edge& edge = m.edges[e];
            if (!on[edge.to] || m.depth[edge.to] != m.depth[u] + 1) continue;
            int bit = pieceBit[edge.object];
            for (const auto& [key, r] : states[u]) {
                uint64_t mask = key & ((1ull << 56) - 1);
                int last = static_cast<int>(key >> 56);
                int cost = r + ((last != bit && (mask >> bit & 1)) ? 1 : 0);
                uint64_t next = (static_cast<uint64_t>(bit) << 56) | mask | (1ull << bit);
                auto [it, fresh] = states[edge.to].try_emplace(next, cost);
                if (fresh) ++held;
                else it->second = std::min(it->second, cost);
            }
            if (held > kMaxStates) return false;
        }
        held -= states[u].size();
        std::unordered_map<uint64_t, int>().swap(states[u]);
    }
    return true;
}

}  // namespace

int ParHeldStill(const Board& board, const std::vector<int>& objects, const SearchLimits& limits,
                 bool* bounded) {
    Board still = board;
    Arrangement start = StartArrangement(board);
    for (int o : objects) {
        // Held where the level opens it: a gate its plate holds open at the start stays open.
        std::vector<int> tiles = PartTiles(board, start, o);
        for (size_t k = 0; k < tiles.size(); ++k) still.objects[o].parts[k].tile = tiles[k];
        still.objects[o].movable = false;
        still.objects[o].isGate = false;
    }
    SearchLimits l = limits;
    l.wantAllBonus = false;
    SearchResult r = Search(still, l);
    if (bounded) *bounded = !r.fewest.found && r.hitLimit;
    return r.fewest.found ? static_cast<int>(r.fewest.slides.size()) : -1;
}

Measures Measure(const Board& board, const SearchLimits& limits, int64_t mapLimit) {
    auto t0 = std::chrono::steady_clock::now();
    Measures out;
    SlideRules rules(board, limits);
    ArrangementSet set(rules.KeyWidth());
    ArrangementMap m = MapArrangements(rules, mapLimit, set);
    Incoming in = Reverse(m);
    std::vector<int32_t> dist = DistanceToWin(m, in);
    out.complete = m.complete;
    out.mapped = static_cast<int64_t>(m.size());
    for (size_t i = 0; i < m.size(); ++i) {
        out.winning += m.won[i];
        out.deadEnds += dist[i] < 0 ? 1 : 0;
    }
    for (size_t i = 0; i < m.size(); ++i)
        if (m.won[i] && m.depth[i] <= m.fullDepth) {
            out.par = m.depth[i];  // the first win breadth first is the nearest
            break;
        }

    for (int64_t e = m.first[0]; e < m.first[1]; ++e) {
        const Edge& edge = m.edges[e];
        FirstSlide f{{edge.object, edge.dir}, SlideLead::kDeadEnd, dist[edge.to]};
        if (f.toWin >= 0)
            f.lead = f.toWin < dist[0] ? SlideLead::kTowards
                     : f.toWin == dist[0] ? SlideLead::kSideways : SlideLead::kAway;
        out.firstSlides.push_back(f);
    }

    std::vector<int> pieceBit(board.objects.size(), 0);
    int pieces = 0;
    for (int o : rules.Mobile())
        if (board.objects[o].movable) pieceBit[o] = pieces++;
    // A piece held still is the map without its slides; a gate held still is another board. A
    // map that stopped short asks the search, within the map's budget.
    SearchLimits within = limits;
    if (!m.complete) within.maxArrangements = std::min(limits.maxArrangements, mapLimit);
    for (int o : rules.Mobile()) {
        HeldStill h{o, board.objects[o].isGate, -1, false};
        if (!board.objects[o].movable && !h.gate) continue;
        h.par = m.complete && !h.gate ? ParWithout(m, o) : ParHeldStill(board, {o}, within, &h.bounded);
        out.heldStill.push_back(h);
    }

    if (out.par >= 0) {
        std::vector<uint8_t> on = FewestSlidePaths(m, in, out.par);
        std::vector<double> orders(m.size(), 0);
        orders[0] = 1;
        for (size_t u = 0; u < m.size(); ++u) {
            if (!on[u]) continue;
            if (m.won[u] && m.depth[u] == out.par) out.orders += orders[u];
            for (int64_t e = m.first[u]; e < m.first[u + 1]; ++e) {
                int32_t v = m.edges[e].to;
                if (on[v] && m.depth[v] == m.depth[u] + 1) orders[v] += orders[u];
            }
        }
        if (pieces <= 56 && !FewestRetakes(m, on, pieceBit, out.par, out.retakes, out.fewestRuns))
            out.retakes = out.fewestRuns = -1;
    }

    size_t hardest = 0;
    for (size_t i = 0; i < m.size(); ++i)
        if (dist[i] > dist[hardest]) hardest = i;
    if (dist[hardest] >= 0) {
        out.hardest = dist[hardest];
        out.hardestFromStart = m.depth[hardest];
        out.hardestArrangement = rules.Start();
        rules.Unpack(set.At(static_cast<int64_t>(hardest)), out.hardestArrangement);
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return out;
}

}  // namespace ember::solve
