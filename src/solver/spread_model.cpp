#include "solver/spread_model.h"

#include <algorithm>
#include <limits>

namespace ember::solve {

namespace {
// The start object feeds North, South, East, West; burnables scan their own directions in the
// order forward, backward, right, left, which is the same order.
constexpr int kScanOrder[kDirCount] = {kNorth, kSouth, kEast, kWest};
}  // namespace

Verdict JudgeSpread(const SpreadView& v) {
    const auto& tiles = v.board->tiles;
    const auto& parts = *v.parts;
    const auto& occupant = *v.occupant;
    const auto& partTile = *v.partTile;
    Verdict out;
    if (v.startTile < 0) return out;

    const float kNever = std::numeric_limits<float>::infinity();
    // Fire time (Dijkstra over the waits) and shadow hops of every part, with a heap of the
    // parts reached so far; a run reaches only a few of the board's parts.
    thread_local std::vector<float> lights;
    thread_local std::vector<int> hops;
    thread_local std::vector<char> settled;
    thread_local std::vector<std::pair<float, int>> heap;
    lights.assign(parts.size(), kNever);
    hops.assign(parts.size(), 0);
    settled.assign(parts.size(), 0);
    heap.clear();
    auto later = [](const std::pair<float, int>& a, const std::pair<float, int>& b) {
        return a.first > b.first || (a.first == b.first && a.second > b.second);
    };

    auto reach = [&](int part, float from, int fromHops) {
        if (part < 0 || !parts[part].burnable) return;
        float t = from + parts[part].wait + kFrameSeconds;
        if (t < lights[part]) {
            lights[part] = t;
            hops[part] = fromHops + 1;
            heap.push_back({t, part});
            std::push_heap(heap.begin(), heap.end(), later);
        }
    };
    for (int d : kScanOrder) {
        int n = tiles[v.startTile].neighbor[d];
        if (n >= 0) reach(occupant[n], 0.0f, 0);
    }

    float goalLights = kNever;
    int goalHops = 0;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        int best = heap.back().second;
        heap.pop_back();
        if (settled[best]) continue;
        settled[best] = 1;
        ++out.burnablesReached;
        const SpreadPart& p = parts[best];
        if (p.waterBarrel) {
            // The runner heads for a reached barrel and the run is lost, whatever else burns.
            out.reachedWaterBarrel = true;
            return out;
        }
        int t = partTile[best];
        if (t < 0) continue;
        for (int d : kScanOrder) {
            if (!p.burns[d]) continue;
            int n = tiles[t].neighbor[d];
            if (n < 0) continue;
            int o = occupant[n];
            if (o >= 0 && parts[o].goal) {
                // The goal lights in the frame after its neighbour catches fire.
                float when = lights[best] + kFrameSeconds;
                if (when < goalLights || (when == goalLights && hops[best] < goalHops)) {
                    goalLights = when;
                    goalHops = hops[best];
                }
            } else {
                reach(o, lights[best], hops[best]);
            }
        }
    }

    if (out.reachedWaterBarrel || goalLights == kNever) return out;
    out.shadowSteps = goalHops;
    out.fireSeconds = goalLights;
    if (goalHops > kMaxShadowStepsBeforePlan) {
        out.chainTooLong = true;
        return out;
    }
    out.won = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!settled[i]) continue;
        int t = partTile[i];
        // Flasks lit in the same frame as the burnable beside the goal still count; the goal is
        // won only in the next frame step.
        if (t >= 0 && tiles[t].isBonus && lights[i] <= goalLights - kFrameSeconds + 1e-4f)
            ++out.bonusesCollected;
    }
    return out;
}

}  // namespace ember::solve
