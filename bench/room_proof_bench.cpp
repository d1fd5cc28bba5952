// The proof of the largest rooms the editor allows (8x8): Level60 as a room (proven; the largest shipped board), an open
// 8x8 room of loose pieces and one holding every piece a room may, both running the whole
// budget to "too large to prove". Run in
// slices of 3 ms as the editor does; the figures are the total time, the longest slice and the
// arrangements judged.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/world.h"
#include "rooms/room_board.h"
#include "rooms/room_proof.h"

using namespace ember;
using namespace ember::rooms;
using Clock = std::chrono::steady_clock;

namespace {

Room Level60() {
    World world(EMBERPATH_CONTENT_DIR);
    Room room;
    std::string error;
    if (!world.LoadScene("Level60_TheWholeHouse", error)) return room;
    world.Step(1.0f / 60.0f);
    RoomFromLiveScene(world, room, error);
    return room;
}

// Sixteen loose one-tile pieces on an open 8x8 floor: more arrangements than the budget.
Room OpenRoom() {
    Room r = BlankRoom(8, 8);
    for (int i = 0; i < 16; ++i) r.pieces.push_back(MakePiece(i % 2 ? PieceKind::Stool : PieceKind::Basket, {1 + i % 6, 1 + i / 6 * 2}));
    return r;
}

// As many pieces as a room may hold: the burning ones a room allows (stools), the rest water
// barrels, over every tile of an 8x8 floor but a gap to slide into. Runs the whole budget.
Room FullRoom() {
    Room r = BlankRoom(8, 8);
    for (int i = 0; static_cast<int>(r.pieces.size()) < kMaxRoomPieces; ++i) {
        Cell at{i % 8, i / 8 + 1};
        if (at == r.start || at == r.goal) continue;
        bool burns = static_cast<int>(r.pieces.size()) < kMaxBurningParts;
        r.pieces.push_back(MakePiece(burns ? PieceKind::Stool : PieceKind::WaterBarrel, at));
    }
    return r;
}

void Prove(benchmark::State& state, const Room& room) {
    double longest = 0;
    int64_t explored = 0;
    for (auto _ : state) {
        RoomProof proof(room);
        longest = 0;
        while (true) {
            auto t0 = Clock::now();
            bool done = proof.Run(t0 + std::chrono::milliseconds(3));
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (done) break;
        }
        explored = proof.Explored();
        state.counters["proven"] = proof.Proven() ? 1 : 0;
        state.counters["par"] = proof.Par();
    }
    state.counters["longest_slice_ms"] = longest;
    state.counters["arrangements"] = static_cast<double>(explored);
}

void ProveLevel60(benchmark::State& state) { Prove(state, Level60()); }
void ProveOpen8x8(benchmark::State& state) { Prove(state, OpenRoom()); }
void ProveFull8x8(benchmark::State& state) { Prove(state, FullRoom()); }

}  // namespace

BENCHMARK(ProveLevel60)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ProveOpen8x8)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ProveFull8x8)->Unit(benchmark::kMillisecond)->Iterations(1);
