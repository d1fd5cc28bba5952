/*
 * Runs the solver's slide search over a room's board and sorts the outcome into a proof state. The
 * constructor either stops at Invalid or sets up the search; Run then advances it slice by slice,
 * and the slice that completes it calls Finish, which settles the state. The accessors and Message
 * read from that state and the search's result.
 */
#include "rooms/room_proof.h"

#include "rooms/room_board.h"

namespace ember::rooms {

// An invalid room gets no search: search_ stays null, so the accessors below test it before use.
RoomProof::RoomProof(const Room& room, int64_t budget) {
    invalid_ = ValidateRoom(room);
    if (!invalid_.empty()) {
        state_ = ProofState::Invalid;
        return;
    }
    solve::SearchLimits limits;
    limits.maxArrangements = budget;
    limits.wantAllBonus = false;
    search_ = std::make_unique<solve::SlideSearch>(RoomBoard(room), limits);
}

RoomProof::~RoomProof() = default;

bool RoomProof::Run(std::chrono::steady_clock::time_point deadline, int64_t maxArrangements) {
    // Covers Invalid as well as finished proofs, so the null search_ is not reached.
    if (state_ != ProofState::Running) return true;
    if (!search_->Run(deadline, maxArrangements)) return false;
    Finish();
    return true;
}

void RoomProof::RunToEnd() { Run(std::chrono::steady_clock::time_point::max()); }

void RoomProof::Finish() {
    // A win longer than kMaxPar counts as TooLarge, and one of zero slides as AlreadyWon. Without
    // a win, hitLimit separates a search cut short from one that ruled every arrangement out.
    const solve::SearchResult& r = search_->Result();
    if (r.fewest.found && r.fewest.slides.size() > static_cast<size_t>(kMaxPar))
        state_ = ProofState::TooLarge;  // a par the code cannot carry
    else if (r.fewest.found)
        state_ = r.fewest.slides.empty() ? ProofState::AlreadyWon : ProofState::Proven;
    else
        state_ = r.hitLimit ? ProofState::TooLarge : ProofState::NoWin;
}

int RoomProof::Par() const { return Proven() ? static_cast<int>(Fewest().slides.size()) : 0; }

const solve::Solution& RoomProof::Fewest() const { return search_ ? search_->Result().fewest : none_; }

int64_t RoomProof::Explored() const { return search_ ? search_->Result().explored : 0; }

double RoomProof::Seconds() const { return search_ ? search_->Result().seconds : 0; }

std::string RoomProof::Message() const {
    switch (state_) {
        case ProofState::Running: return "Proving...";
        case ProofState::Proven: return "Proven: " + std::to_string(Par()) + (Par() == 1 ? " slide." : " slides.");
        case ProofState::NoWin: return "No way to win: no arrangement lets the fire reach the goal.";
        case ProofState::AlreadyWon: return "The fire already reaches the goal: give the player something to slide.";
        case ProofState::TooLarge: return "Too large to prove: simplify the room.";
        case ProofState::Invalid: return "Not a room yet: " + invalid_ + ".";
    }
    return "";
}

}  // namespace ember::rooms
