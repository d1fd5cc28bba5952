// The solver's search: every arrangement the player can reach by one-tile slides, breadth first,
// each judged by a fast model of the shadow spread (spread_model.h). Every piece the player may
// slide counts, whichever control reaches it: the keyboard selects any piece, and touch reaches
// a hidden one by panning the camera (TouchCanReach says where it cannot).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "solver/board_model.h"
#include "solver/spread_model.h"

namespace ember::solve {

struct Slide {
    int object = -1;  // index into Board::objects
    int dir = kEast;
};

struct Solution {
    bool found = false;
    std::vector<Slide> slides;
    Verdict verdict;  // of the arrangement the slides lead to
};

// What a search the player waits for in the game (a room's proof, a hint) may judge: about
// 100 MB and a second or two; beyond it the board is too large to search.
constexpr int64_t kPlayerSearchBudget = 1'000'000;

struct SearchLimits {
    int64_t maxArrangements = 40'000'000;
    // Also look for the fewest slides that collect every bonus (the level table's second figure).
    bool wantAllBonus = true;
};

struct SearchResult {
    Solution fewest;     // the fewest slides to a win
    Solution allBonus;   // the fewest slides to a win that collects every bonus
    int64_t explored = 0;   // arrangements taken from the queue and judged
    int64_t reached = 0;    // distinct arrangements seen
    bool exhausted = false; // every reachable arrangement was seen
    bool hitLimit = false;
    double seconds = 0;
    Verdict start;          // the level as it opens
};

// The arrangement of every object: the tile of each object's first part, -1 without one.
using Arrangement = std::vector<int>;

// A board's rules prepared once for walking many arrangements fast: what the search and the
// level measures (measures.h) share. An arrangement packs into KeyWidth() bytes, one per object
// that can ever move.
class SlideRules {
public:
    explicit SlideRules(const Board& board, const SearchLimits& limits = {});
    ~SlideRules();
    SlideRules(SlideRules&&) noexcept;
    SlideRules& operator=(SlideRules&&) noexcept;

    const Board& board() const;
    Arrangement Start() const;  // the level as it opens, gates settled
    const std::vector<int>& Mobile() const;  // the objects a key holds, in key order
    size_t KeyWidth() const;
    void Pack(const Arrangement& a, uint8_t* key) const;
    // Writes the objects a key holds; the rest of `a` keeps what it had (from Start()).
    void Unpack(const uint8_t* key, Arrangement& a) const;

    struct Move {
        Slide slide;
        Arrangement to;  // gates settled
    };
    // Makes `a` the arrangement that Judge and Moves look at.
    void Visit(const Arrangement& a);
    Verdict Judge() const;
    // Every slide the player can make into out[0, count); out only grows.
    size_t Moves(std::vector<Move>& out);

private:
    struct Impl;
    std::unique_ptr<Impl> s_;
};

// The search run a slice at a time, so that a frame can give it a few milliseconds and draw on.
class SlideSearch {
public:
    SlideSearch(const Board& board, const SearchLimits& limits = {});
    ~SlideSearch();
    SlideSearch(SlideSearch&&) noexcept;
    SlideSearch& operator=(SlideSearch&&) noexcept;

    // Searches until `deadline`, or `maxArrangements` more have been judged, or it is done; true
    // once done.
    bool Run(std::chrono::steady_clock::time_point deadline, int64_t maxArrangements = INT64_MAX);
    bool Done() const;
    // What has been found so far; complete once done.
    const SearchResult& Result() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// Searches until both solutions are found or nothing new can be reached.
SearchResult Search(const Board& board, const SearchLimits& limits = {});

Arrangement StartArrangement(const Board& board);
// Applies a slide and lets the gates settle; false (arrangement unchanged) when it is refused.
bool ApplySlide(const Board& board, Arrangement& a, const Slide& s);
// Lets every gate follow its plate until nothing moves.
void SettleGates(const Board& board, Arrangement& a);
Verdict JudgeArrangement(const Board& board, const Arrangement& a);
// The part of an object a press should aim at in an arrangement: the first whose collider the
// camera's ray meets first; -1 when the object is hidden, 0 on a board without a camera.
int AimPart(const Board& board, const Arrangement& a, int object);
// Every slide the player can make from an arrangement: a piece the camera's ray can pick (any
// piece on a board without a camera) moved a way that is free.
std::vector<Slide> PickableSlides(const Board& board, const Arrangement& a);
// Whether a press can pick the object: through the camera where it rests or panned anywhere in
// the pan area (its corners, edges and middle are tried). The camera's offset that does it is
// put in `pan` (x, z), {0, 0} when the resting camera does; true on a board without a camera.
bool TouchCanReach(const Board& board, const Arrangement& a, int object, float pan[2] = nullptr);
// The tile each part of an object stands on in an arrangement (-1 for none).
std::vector<int> PartTiles(const Board& board, const Arrangement& a, int object);

}  // namespace ember::solve
