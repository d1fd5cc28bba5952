// Every arrangement a board can reach from one of its arrangements, with the slides between them,
// and how far each is from a win. The moves are the solver's own (solve::SlideRules: one-tile
// slides, gates that follow
// their plates), and so is the judging of each arrangement; the generator checks
// the par it gives against solve::Search before it writes a map.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/board_model.h"
#include "solver/search.h"

namespace ember::candidates {

struct StateGraph {
    std::vector<int> mobile;  // objects that can move (slid by the player or by a plate)
    std::vector<uint64_t> states;  // anchors of the mobile objects, six bits each
    std::vector<int32_t> edgeStart;  // per state, into edgeTo / edgeObject (one past: size + 1)
    std::vector<int32_t> edgeTo;
    std::vector<uint8_t> edgeObject;  // index into `mobile` of the slid object
    std::vector<uint8_t> won;         // 1 won, 2 won with every flask
    std::vector<int32_t> distWin;     // fewest slides to a win, -1 none
    std::vector<int32_t> distAllFlasks;
    bool complete = false;  // false when the cap stopped the walk
};

// Boards the graph can hold: up to 63 tiles and 10 mobile objects.
bool GraphFits(const solve::Board& board);

// Walks every arrangement reachable from `from` (settled), up to `cap` arrangements.
StateGraph ExploreFrom(const solve::Board& board, const solve::Arrangement& from, int64_t cap);

// The fewest slides from each arrangement to a win that collects every flask, were the flasks on
// `flaskTiles` (tile indices) instead of the board's own; -1 none.
std::vector<int32_t> DistanceWithFlasks(const StateGraph& g, const solve::Board& board,
                                        const std::vector<int>& flaskTiles);

solve::Arrangement Unpack(const StateGraph& g, const solve::Board& board, uint64_t state);

// The board with its movable pieces standing as in `a` (gates stay home: their plates settle
// them when the level opens).
solve::Board BoardAt(const solve::Board& board, const solve::Arrangement& a);

// What the fewest-slide solutions from one arrangement have in common.
struct FewestMeasures {
    int par = -1;
    int allFlasksPar = -1;
    double orders = 0;      // different fewest-slide orders of slides
    int retakes = -1;       // fewest times a piece is taken up again after another moved; -1 unknown
    int piecesNeeded = -1;  // fewest different pieces a fewest-slide solution moves
    int runs = -1;          // runs of one piece in the solution with the fewest retakes
};

FewestMeasures MeasureFrom(const StateGraph& g, int32_t start);

}  // namespace ember::candidates
