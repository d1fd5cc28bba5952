// Proving a room: the solver's breadth-first search over the room's board, run a slice at a
// time so the editor keeps drawing, up to a budget of arrangements. It ends proven (with the
// fewest slides, the room's par), with no win at all, or too large to prove within the budget.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "rooms/room.h"
#include "solver/search.h"

namespace ember::rooms {

// Arrangements the proof may reach (each is kept until it ends: about 100 bytes apiece);
// Level16 needs about 0.25 million.
constexpr int64_t kProofBudget = solve::kPlayerSearchBudget;

enum class ProofState { Running, Proven, NoWin, AlreadyWon, TooLarge, Invalid };

class RoomProof {
public:
    explicit RoomProof(const Room& room, int64_t budget = kProofBudget);
    ~RoomProof();

    // Searches until `deadline` or at most `maxArrangements` more; true once finished.
    bool Run(std::chrono::steady_clock::time_point deadline, int64_t maxArrangements = INT64_MAX);
    // To the end, however long it takes (tools, tests).
    void RunToEnd();
    ProofState State() const { return state_; }
    bool Proven() const { return state_ == ProofState::Proven; }
    int Par() const;  // the fewest slides once proven, else 0
    const solve::Solution& Fewest() const;
    int64_t Explored() const;
    double Seconds() const;
    // What the editor says: "Proven: 7 slides.", "Too large to prove...", ...
    std::string Message() const;

private:
    void Finish();

    ProofState state_ = ProofState::Running;
    std::string invalid_;
    std::unique_ptr<solve::SlideSearch> search_;
    solve::Solution none_;
};

}  // namespace ember::rooms
