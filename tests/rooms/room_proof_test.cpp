// The proof against the real game on rooms it never saw: generated rooms (fixed seeds) whose
// fewest slides, played in the game, win; rooms it finds unwinnable that random play in the game
// does not win; and long chains listed against the order the fire takes.
#include <gtest/gtest.h>

#include <random>

#include "platform/content.h"
#include "room_replay.h"
#include "rooms/room_board.h"
#include "rooms/room_proof.h"
#include "rooms/room_scene.h"
#include "solver/board_reader.h"
#include "solver/solution_script.h"

using namespace ember;
using namespace ember::rooms;
using namespace ember::rooms::test;

namespace {

// A small room of random tiles and pieces; not every seed gives a valid one.
Room Generated(uint32_t seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    Room r = BlankRoom(4 + pick(2), 4 + pick(2));
    for (auto& t : r.tiles) {
        int roll = pick(20);
        t = roll == 0 ? TileKind::None : roll == 1 ? TileKind::Bonus : TileKind::Floor;
    }
    r.start = {0, pick(r.depth)};
    r.goal = {r.width - 1, pick(r.depth)};
    r.SetTile(r.start, TileKind::Floor);
    r.SetTile(r.goal, TileKind::Floor);
    const PieceKind kinds[] = {PieceKind::Stool, PieceKind::Chair, PieceKind::Basket, PieceKind::Bench,
                               PieceKind::Barrel, PieceKind::WaterBarrel, PieceKind::HeavyTable};
    for (int tries = 0, n = 3 + pick(4); tries < 60 && static_cast<int>(r.pieces.size()) < n; ++tries) {
        RoomPiece p = MakePiece(kinds[pick(7)], {pick(r.width), pick(r.depth)}, pick(2) ? kRoomEast : kRoomNorth);
        if (p.kind != PieceKind::WaterBarrel && pick(4) == 0) p.parts[0].sides = static_cast<uint8_t>(1 + pick(15));
        r.pieces.push_back(p);
        if (!ValidateRoom(r).empty()) r.pieces.pop_back();
    }
    return r;
}

// The room's board read off its built scene, with the camera where the tour leaves it: the
// script aims its swipes through it like a player.
solve::Board LiveBoard(const Room& room) {
    World world(kContent);
    std::string error;
    SceneDesc desc;
    EXPECT_TRUE(BuildRoomScene(room, "Generated", desc, error)) << error;
    EXPECT_TRUE(world.ActivateScene("Generated", desc, error)) << error;
    world.Step(1.0f / 60.0f);
    solve::Board b;
    EXPECT_TRUE(solve::ReadLiveBoard(world, b, error)) << error;
    solve::RunIntroTour(world);
    solve::ReadCamera(world, b);
    if (Node* button = world.FindNode("Start Button"); button && button->ActiveInHierarchy()) b.startButton = button->name;
    return b;
}

bool EverySlideVisible(const solve::Board& board, const solve::Solution& s) {
    solve::Arrangement a = solve::StartArrangement(board);
    for (const auto& slide : s.slides) {
        if (solve::AimPart(board, a, slide.object) < 0) return false;
        solve::ApplySlide(board, a, slide);
    }
    return true;
}

std::string Script(const solve::Board& board, const solve::Solution& s) {
    return solve::SolutionScript(board, s, "generated");
}

}  // namespace

TEST(RoomProof, AgreesWithTheGameOnGeneratedRooms) {
    int proven = 0, unwinnable = 0;
    for (uint32_t seed = 1; seed <= 40 && (proven < 6 || unwinnable < 4); ++seed) {
        Room room = Generated(seed);
        if (!ValidateRoom(room).empty()) continue;
        SCOPED_TRACE("seed " + std::to_string(seed));
        RoomProof proof(room);
        proof.RunToEnd();
        solve::Board live = LiveBoard(room);
        if (proof.Proven() && proven < 6) {
            // The proof counts every piece as one the player can reach (the keyboard selects
            // any); a touch replay needs each swiped piece to show a part to the camera.
            if (!EverySlideVisible(live, proof.Fewest())) continue;
            ++proven;
            Value dump = ReplayRoom(room, "Generated", Script(live, proof.Fewest()));
            EXPECT_TRUE(Won(dump)) << Script(live, proof.Fewest());
        } else if (proof.State() == ProofState::NoWin && unwinnable < 4) {
            ++unwinnable;
            // A breadth of random play: legal slides picked at random, then the fire.
            std::mt19937 rng(seed);
            for (int play = 0; play < 4; ++play) {
                solve::Solution s;
                solve::Arrangement a = solve::StartArrangement(live);
                for (int k = 0; k < 6; ++k) {
                    auto slides = solve::PickableSlides(live, a);
                    if (slides.empty()) break;
                    solve::Slide pick = slides[rng() % slides.size()];
                    s.slides.push_back(pick);
                    solve::ApplySlide(live, a, pick);
                }
                s.verdict.fireSeconds = 8;
                EXPECT_FALSE(Won(ReplayRoom(room, "Generated", Script(live, s)))) << Script(live, s);
            }
        }
    }
    EXPECT_EQ(proven, 6);
    EXPECT_EQ(unwinnable, 4);
}

// A snake of stools through an 8x8 room, listed in the scene from the goal's end back to the
// start: the fire meets each piece only after the piece's frame step has passed, one step a
// frame. The longest chain a room may hold still reaches the goal before the runner plans.
TEST(RoomProof, TheLongestChainListedAgainstTheSpreadWinsInBoth) {
    Room room = BlankRoom(8, 8);
    std::vector<Cell> snake;
    for (int z = 0; z < 8 && snake.size() < 20; z += 2) {
        for (int i = 0; i < 8 && snake.size() < 20; ++i) snake.push_back({z % 4 == 0 ? i : 7 - i, z});
        if (snake.size() < 20) snake.push_back({z % 4 == 0 ? 7 : 0, z + 1});
    }
    room.start = snake[0];
    room.goal = snake[kMaxBurningParts + 1];
    // Every cell of the chain but one holds a stool; the missing one's stool waits beside it.
    // Each stool passes the fire on only to the next cell of the snake.
    Cell gap = snake[5];
    for (int i = kMaxBurningParts; i >= 1; --i) {
        RoomPiece stool = MakePiece(PieceKind::Stool, snake[i] == gap ? Cell{gap.x, gap.z + 1} : snake[i]);
        for (int d = 0; d < kRoomDirCount; ++d)
            if (Step(snake[i], d) == snake[i + 1]) stool.parts[0].sides = static_cast<uint8_t>(1u << d);
        room.pieces.push_back(stool);
    }
    ASSERT_EQ(ValidateRoom(room), "");
    RoomProof proof(room);
    proof.RunToEnd();
    ASSERT_TRUE(proof.Proven()) << proof.Message();
    EXPECT_EQ(proof.Par(), 1);
    EXPECT_EQ(proof.Fewest().verdict.shadowSteps, kMaxBurningParts);
    Value dump = ReplayRoom(room, "Snake", Script(LiveBoard(room), proof.Fewest()));
    EXPECT_TRUE(Won(dump));

    // One more burning part and the editor refuses the room, saying why.
    room.pieces.push_back(MakePiece(PieceKind::Basket, {7, 7}));
    EXPECT_NE(ValidateRoom(room).find("burning parts"), std::string::npos) << ValidateRoom(room);
}

TEST(RoomProof, SaysWhyARoomIsNotProven) {
    Room walled = BlankRoom(4, 1);
    walled.pieces.push_back(MakePiece(PieceKind::HeavyTable, {1, 0}));
    walled.pieces[0].parts = {PartFire{kAllSides, true}, PartFire{kAllSides, true}};
    RoomProof none(walled);
    none.RunToEnd();
    EXPECT_EQ(none.State(), ProofState::NoWin);

    Room lit = BlankRoom(3, 1);
    lit.pieces.push_back(MakePiece(PieceKind::Stool, {1, 0}));
    RoomProof already(lit);
    already.RunToEnd();
    EXPECT_EQ(already.State(), ProofState::AlreadyWon);

    // Many loose pieces on an open board and a budget far too small for them.
    Room open = BlankRoom(8, 8);
    for (int x = 1; x < 7; ++x) open.pieces.push_back(MakePiece(PieceKind::WaterBarrel, {x, 3}));
    RoomProof big(open, 1000);
    big.RunToEnd();
    EXPECT_EQ(big.State(), ProofState::TooLarge);
    EXPECT_NE(big.Message().find("Too large to prove"), std::string::npos);

    Room broken = BlankRoom(4, 4);
    broken.goal = broken.start;
    RoomProof invalid(broken);
    EXPECT_EQ(invalid.State(), ProofState::Invalid);
    EXPECT_TRUE(invalid.Run(std::chrono::steady_clock::now()));
}
