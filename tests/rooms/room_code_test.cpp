// Room codes as outside input: what they carry comes back whole, and a bad code is refused with
// a reason before anything is built.
#include <gtest/gtest.h>

#include <functional>

#include "platform/clipboard.h"
#include "rooms/room_code.h"

using namespace ember::rooms;

namespace {

// Checks room codes in both directions and the rules a room must meet. A sample room is encoded,
// decoded and compared; damaged codes and odd pastes must fail with a telling reason; a valid room
// spoiled in one way must fail ValidateRoom and yield no code. The tests lean on the sample's
// layout: the chair with the gate is piece 3, the stool on the raised tile comes last, and the
// hole at {2, 2} lies beside the chair.
Room Sample() {
    Room r = BlankRoom(6, 5);
    r.name = "Two Gates - 3";
    r.SetTile({2, 2}, TileKind::None);
    r.SetTile({1, 4}, TileKind::Bonus);
    r.SetTile({5, 0}, TileKind::Plate);
    r.SetTile({3, 4}, TileKind::Raised);
    r.pieces.push_back(MakePiece(PieceKind::Bench, {1, 1}, kRoomEast));
    r.pieces.push_back(MakePiece(PieceKind::LongTable, {0, 1}, kRoomNorth));
    // The side mask has one bit per direction, here north alone. Part 1 is not dry and part 2 is,
    // so a code that swapped them would not compare equal.
    r.pieces.back().parts[1] = PartFire{static_cast<uint8_t>(1u << kRoomNorth), false};
    r.pieces.back().parts[2].dry = true;
    r.pieces.push_back(MakePiece(PieceKind::WaterBarrel, {4, 1}));
    r.pieces.push_back(MakePiece(PieceKind::Chair, {3, 2}, kRoomWest));
    r.pieces.back().movable = false;
    r.pieces.back().gate = true;
    // A gate names its plate by cell, so this must match the Plate tile set at {5, 0} above, or
    // the room is refused.
    r.pieces.back().plate = {5, 0};
    r.pieces.back().gateDir = kRoomSouth;
    r.pieces.back().gateDistance = 2;
    r.pieces.push_back(MakePiece(PieceKind::Stool, {3, 4}));
    r.pieces.back().movable = false;
    r.par = 12;
    return r;
}

}  // namespace

TEST(RoomCode, CarriesEveryFieldOfTheRoom) {
    Room room = Sample();
    // EncodeRoom answers an invalid room with an empty string, so a broken sample is caught here,
    // where the reason shows.
    ASSERT_EQ(ValidateRoom(room), "");
    std::string code = EncodeRoom(room);
    EXPECT_EQ(code.rfind(kRoomCodePrefix, 0), 0u);
    // These characters can all stand in a link without percent escapes.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.", 0),
              std::string::npos);
    Room back;
    std::string error;
    ASSERT_TRUE(DecodeRoom(code, back, error)) << error;
    EXPECT_EQ(back.name, room.name);
    EXPECT_EQ(back.par, 12);
    EXPECT_EQ(back.tiles, room.tiles);
    ASSERT_EQ(back.pieces.size(), room.pieces.size());
    for (size_t i = 0; i < room.pieces.size(); ++i) {
        const RoomPiece &a = room.pieces[i], &b = back.pieces[i];
        EXPECT_TRUE(a.kind == b.kind && a.at == b.at && a.dir == b.dir && a.movable == b.movable &&
                    a.parts == b.parts && a.gate == b.gate && a.plate == b.plate && a.gateDir == b.gateDir &&
                    a.gateDistance == b.gateDistance)
            << "piece " << i;
    }
    // Pasted with spaces round it, or as the page's link.
    EXPECT_TRUE(DecodeRoom("  " + code + "\n", back, error)) << error;
    EXPECT_TRUE(DecodeRoom("https://example.invalid/play/#room=" + code, back, error)) << error;
}

TEST(RoomCode, RefusesBadCodesWithTheirReason) {
    std::string good = EncodeRoom(Sample());
    std::string flipped = good;
    // The new letter always differs from the old one yet stays in the code's alphabet, so the
    // change gets past the letter test and must be caught by the check on the body.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    // A body that passes the check but asks for 63 pieces: a 1x1 board, then the count's six bits.
    std::vector<uint8_t> many = {0x00, 0x00, 0x00, 0x07, 0xE0};
    // The reason is only a part of the expected error, and an empty one matches any error.
    // RoomCodeOfBytes wraps raw bytes in a well-formed code, so those cases reach the reading of
    // fields; in the bytes above, 29 zero bits come before the six ones that make 63.
    struct Case {
        std::string code, reason;
    } cases[] = {
        {"", "Paste a room code first"},
        {"hello", "not a room code"},
        {"R2.AAAA", "another version"},
        {"R1." + std::string(kMaxRoomCodeLength, 'A'), "longer than any room"},
        {std::string(10 * kMaxRoomCodeLength, 'A'), "far too long"},
        {"R1.AB*D", "letters a code never has"},
        {good.substr(0, good.size() - 6), "damaged"},
        {flipped, "a letter is wrong or missing"},
        {RoomCodeOfBytes({0x00, 0x00}), "cut short"},
        {RoomCodeOfBytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), ""},
        {RoomCodeOfBytes(many), "pieces"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so a room changed by one refused code cannot hide behind the
        // next.
        Room out = BlankRoom(2, 2);
        out.name = "Kept";
        std::string error;
        EXPECT_FALSE(DecodeRoom(c.code, out, error)) << c.code;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.code << " -> " << error;
        EXPECT_EQ(out.name, "Kept") << "a refused code leaves the room alone";
    }
}

// A desktop clipboard that holds a picture, or far more text than a code, says what is wrong;
// only a paste of nothing asks for a code.
TEST(RoomCode, APasteThatHoldsNoCodeSaysWhatIsWrong) {
    // Must outlive the table below, which keeps only a pointer to its characters.
    const std::string huge(100000, 'x');
    const struct {
        bool hasText;
        const char* text;
        const char* says;
    } cases[] = {
        {false, nullptr, "holds no text"},
        {true, "", "far too long"},  // the desktop would not hand it over
        {true, huge.c_str(), "far too long"},
        {true, "   ", "Paste a room code first"},
    };
    for (const auto& c : cases) {
        // why is declared before text because the call that initialises text already writes to it.
        std::string why, text = ember::DesktopPaste(c.hasText, c.text, 4096, why);
        Room room;
        // A reason given without text is final; otherwise the paste goes on to DecodeRoom, which
        // must refuse it and supply the reason.
        if (!text.empty() || why.empty()) EXPECT_FALSE(DecodeRoom(text, room, why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

TEST(RoomValidate, NamesWhatKeepsARoomFromBeingPlayed) {
    // Each spoil breaks one rule of a valid room. For the gate into a hole, the chair at {3, 2}
    // moves one cell west to {2, 2}, which has no tile.
    struct Case {
        const char* what;
        std::function<void(Room&)> spoil;
        const char* reason;
    } cases[] = {
        {"goal on start", [](Room& r) { r.goal = r.start; }, "stands on another piece"},
        {"start off board", [](Room& r) { r.start = {9, 0}; }, "off the board"},
        {"hole under goal", [](Room& r) { r.SetTile(r.goal, TileKind::None); }, "no tile"},
        {"overlap", [](Room& r) { r.pieces.push_back(MakePiece(PieceKind::Stool, {0, 2})); }, "another piece"},
        {"bench off edge", [](Room& r) { r.pieces.push_back(MakePiece(PieceKind::Bench, {4, 3})); }, "off the board"},
        {"empty raised", [](Room& r) { r.SetTile({4, 4}, TileKind::Raised); }, "raised tile must hold"},
        {"slider on raised", [](Room& r) { r.pieces[0].movable = true; }, "raised tile may hold only"},
        {"gate without plate", [](Room& r) { r.pieces[3].plate = {0, 0}; }, "without a plate"},
        {"gate into a hole", [](Room& r) { r.pieces[3].gateDir = kRoomWest; r.pieces[3].gateDistance = 1; }, "no floor"},
        {"bad name", [](Room& r) { r.name = "a/b"; }, "name"},
        {"long name", [](Room& r) { r.name = std::string(kMaxRoomNameLength + 1, 'a'); }, "longer than"},
        {"too big", [](Room& r) { r.width = 9; }, "1 to 8"},
    };
    for (const auto& c : cases) {
        Room r = Sample();
        // A fixed stool takes the bench's place at index 0, on the raised cell {3, 4}. The
        // sample's own stool there must then be popped, or two pieces would share the cell.
        r.pieces[0] = MakePiece(PieceKind::Stool, {3, 4});
        r.pieces[0].movable = false;
        r.pieces.pop_back();
        // Proves the starting room valid, so the reason found below comes from the spoiling alone.
        ASSERT_EQ(ValidateRoom(r), "");
        c.spoil(r);
        EXPECT_NE(ValidateRoom(r).find(c.reason), std::string::npos) << c.what << ": " << ValidateRoom(r);
        EXPECT_EQ(EncodeRoom(r), "") << c.what;
    }
}
