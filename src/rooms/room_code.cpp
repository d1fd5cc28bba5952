/*
 * Packs a room into bits and wraps them as text, and undoes both. EncodeRoom writes the fields,
 * and RoomCodeOfBytes adds the check and the prefix; DecodeRoom peels these off in reverse, then
 * reads the bits into a room of its own and hands it over only once it is valid. The bits carry no
 * field names or positions, so writer and reader must keep the same order, widths and offsets; a
 * change to one side alone shifts everything after it.
 */
#include "rooms/room_code.h"

#include <cstdint>
#include <vector>

namespace ember::rooms {

namespace {

const char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Six bits a letter of the name.
const char kNameLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -";

// Fills each byte from its highest bit down. Bits not used in the last byte stay 0, which
// BitReader::AtEnd relies on.
class BitWriter {
public:
    // Only the low `bits` bits are kept, so the value must fit. Putting 3 in three bits twice, as
    // for a 4x4 room, gives 011011 and the byte 0x6C.
    void Put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            if (used_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1u) bytes_.back() |= static_cast<uint8_t>(0x80u >> (used_ % 8));
            ++used_;
        }
    }
    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t used_ = 0;
};

// Refers to the caller's bytes without copying them, so they must outlive the reader.
class BitReader {
public:
    explicit BitReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    // False once the bits run out; the value is then 0.
    bool Get(int bits, uint32_t& out) {
        out = 0;
        // A read that does not fit moves nothing, so a shorter one after it may still succeed.
        // Callers must remember the failure themselves.
        if (pos_ + static_cast<size_t>(bits) > bytes_.size() * 8) return false;
        for (int i = 0; i < bits; ++i, ++pos_)
            out = (out << 1) | ((bytes_[pos_ / 8] >> (7 - pos_ % 8)) & 1u);
        return true;
    }
    // Only the zero bits that fill the last byte may be left.
    bool AtEnd() const {
        // A whole byte left over is surplus data, not fill. After 13 bits of two bytes, three
        // remain and must be 0.
        if (bytes_.size() * 8 - pos_ >= 8) return false;
        for (size_t p = pos_; p < bytes_.size() * 8; ++p)
            if ((bytes_[p / 8] >> (7 - p % 8)) & 1u) return false;
        return true;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
};

// Works bit by bit from the top: each step shifts one bit out and folds the polynomial in when
// that bit was 1. The start value makes leading zero bytes count too.
uint16_t Crc16(const std::vector<uint8_t>& bytes) {
    uint16_t crc = 0xFFFF;  // CCITT, polynomial 0x1021
    for (uint8_t b : bytes) {
        crc ^= static_cast<uint16_t>(b << 8);
        for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

std::string ToBase64Url(const std::vector<uint8_t>& bytes) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (uint8_t b : bytes) {
        // Old bits fall off the top of acc unharmed, since fewer than six are still waiting when a
        // byte comes in.
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kBase64Url[(acc >> bits) & 63u];
        }
    }
    // The two or four bits left are moved up and filled with zeros: the single byte 0xFF gives
    // "_w".
    if (bits > 0) out += kBase64Url[(acc << (6 - bits)) & 63u];
    return out;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

bool FromBase64Url(const std::string& text, std::vector<uint8_t>& out) {
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v = Base64Value(c);
        if (v < 0) return false;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFFu));
        }
    }
    // What is left must be the zero fill of the last letter, and less than a byte.
    return (acc & ((1u << bits) - 1u)) == 0;
}

// Counts in rows of 8 whatever the room's width, so a cell takes six bits: (3, 2) is 19. A cell
// read back may therefore lie off a smaller board.
uint32_t CellBits(Cell c) { return static_cast<uint32_t>(c.z * kMaxRoomSide + c.x); }
Cell BitsCell(uint32_t v) { return {static_cast<int>(v % kMaxRoomSide), static_cast<int>(v / kMaxRoomSide)}; }

// True when the fire is the template's own. Such a piece costs one flag bit in the code instead of
// five bits a part.
bool StandardFire(const RoomPiece& p) {
    return p.parts == MakePiece(p.kind, p.at, p.dir).parts;
}

std::string Trimmed(const std::string& text) {
    size_t a = text.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = text.find_last_not_of(" \t\r\n");
    return text.substr(a, b - a + 1);
}

}  // namespace

std::string EncodeRoom(const Room& r) {
    if (!ValidateRoom(r).empty()) return "";
    BitWriter w;
    // Sides of 1 to 8 are stored as 0 to 7 to fit three bits; the reader adds the 1 again.
    w.Put(static_cast<uint32_t>(r.width - 1), 3);
    w.Put(static_cast<uint32_t>(r.depth - 1), 3);
    // The number of tiles is not written, as width and depth already give it.
    for (TileKind t : r.tiles) w.Put(static_cast<uint32_t>(t), 3);
    w.Put(CellBits(r.start), 6);
    w.Put(CellBits(r.goal), 6);
    w.Put(static_cast<uint32_t>(r.par), 8);
    w.Put(static_cast<uint32_t>(r.pieces.size()), 6);
    for (const RoomPiece& p : r.pieces) {
        bool custom = !StandardFire(p);
        w.Put(static_cast<uint32_t>(p.kind), 4);
        w.Put(CellBits(p.at), 6);
        w.Put(static_cast<uint32_t>(p.dir), 2);
        w.Put(p.movable ? 1 : 0, 1);
        w.Put(p.gate ? 1 : 0, 1);
        // The flags stand before the fields they switch on, so the reader knows what follows. The
        // number of parts comes from the kind.
        w.Put(custom ? 1 : 0, 1);
        if (p.gate) {
            w.Put(CellBits(p.plate), 6);
            w.Put(static_cast<uint32_t>(p.gateDir), 2);
            w.Put(static_cast<uint32_t>(p.gateDistance - 1), 3);
        }
        if (custom)
            for (const PartFire& f : p.parts) {
                w.Put(f.dry ? 1 : 0, 1);
                w.Put(f.sides, 4);
            }
    }
    w.Put(static_cast<uint32_t>(r.name.size()), 5);
    for (char c : r.name) {
        const char* at = kNameLetters;
        while (*at && *at != c) ++at;
        // The letter's place in the table is its value. A letter not in the table would give 64,
        // which six bits cut to 0, an "A"; hence the validation at the top.
        w.Put(static_cast<uint32_t>(at - kNameLetters), 6);
    }
    return RoomCodeOfBytes(w.Bytes());
}

std::string RoomCodeOfBytes(const std::vector<uint8_t>& body) {
    std::vector<uint8_t> bytes = body;
    uint16_t crc = Crc16(bytes);
    bytes.push_back(static_cast<uint8_t>(crc >> 8));
    bytes.push_back(static_cast<uint8_t>(crc & 0xFF));
    return kRoomCodePrefix + ToBase64Url(bytes);
}

bool DecodeRoom(const std::string& input, Room& out, std::string& error) {
    // Bounded before anything else is looked at: a pasted page of text is refused whole.
    if (input.size() > 4 * kMaxRoomCodeLength) {
        error = "That is far too long for a room code.";
        return false;
    }
    // Spaces and the front of a link go first, so they do not count against the tighter length
    // limit below.
    std::string text = Trimmed(input);
    if (size_t at = text.find("#room="); at != std::string::npos) text = text.substr(at + 6);
    if (text.empty()) {
        error = "Paste a room code first.";
        return false;
    }
    if (text.size() > kMaxRoomCodeLength) {
        error = "That code is longer than any room can be (" + std::to_string(text.size()) + " letters, at most " +
                std::to_string(kMaxRoomCodeLength) + ").";
        return false;
    }
    const std::string prefix = kRoomCodePrefix;
    // Must come before the general prefix test, which would call "R2." no room code at all.
    if (text.size() >= 3 && text[0] == 'R' && text[2] == '.' && text.compare(0, 3, prefix) != 0) {
        error = "That room code is from another version of the game.";
        return false;
    }
    if (text.compare(0, prefix.size(), prefix) != 0) {
        error = "That is not a room code: room codes start with " + prefix;
        return false;
    }
    std::vector<uint8_t> bytes;
    // Two bytes of check and at least one of room; with fewer, the indexing below would run off
    // the front.
    if (!FromBase64Url(text.substr(prefix.size()), bytes) || bytes.size() < 3) {
        error = "That room code is damaged: it holds letters a code never has, or is cut short.";
        return false;
    }
    uint16_t crc = static_cast<uint16_t>((bytes[bytes.size() - 2] << 8) | bytes.back());
    bytes.resize(bytes.size() - 2);
    // A match says only that the letters arrived as sent. RoomCodeOfBytes puts a matching check on
    // any bytes, so the fields below are still tested.
    if (Crc16(bytes) != crc) {
        error = "That room code is damaged: a letter is wrong or missing.";
        return false;
    }

    const std::string damaged = "That room code is damaged: ";
    BitReader rd(bytes);
    Room r;
    uint32_t v = 0;
    bool ok = true;
    auto get = [&](int bits) {
        // The read stands left of && so that it runs, and sets v, even after a failure; ok never
        // turns true again.
        ok = rd.Get(bits, v) && ok;
        return v;
    };
    r.width = static_cast<int>(get(3)) + 1;
    r.depth = static_cast<int>(get(3)) + 1;
    r.tiles.clear();
    for (int i = 0; ok && i < r.width * r.depth; ++i) {
        uint32_t t = get(3);
        // Three bits can hold 5 to 7, which are no tile kind and must not reach the cast.
        if (t >= static_cast<uint32_t>(kTileKindCount)) {
            error = damaged + "a tile of an unknown kind.";
            return false;
        }
        r.tiles.push_back(static_cast<TileKind>(t));
    }
    r.start = BitsCell(get(6));
    r.goal = BitsCell(get(6));
    r.par = static_cast<int>(get(8));
    uint32_t count = get(6);
    if (ok && count > static_cast<uint32_t>(kMaxRoomPieces)) {
        error = "That room has " + std::to_string(count) + " pieces, more than the " +
                std::to_string(kMaxRoomPieces) + " a room may hold.";
        return false;
    }
    for (uint32_t i = 0; ok && i < count; ++i) {
        uint32_t kind = get(4);
        if (kind >= static_cast<uint32_t>(kPieceKindCount)) {
            error = damaged + "a piece of an unknown kind.";
            return false;
        }
        Cell at = BitsCell(get(6));
        int dir = static_cast<int>(get(2));
        // Sets up the right number of parts with standard fire, which stays unless the custom flag
        // is set.
        RoomPiece p = MakePiece(static_cast<PieceKind>(kind), at, dir);
        p.movable = get(1) != 0;
        p.gate = get(1) != 0;
        bool custom = get(1) != 0;
        if (p.gate) {
            p.plate = BitsCell(get(6));
            p.gateDir = static_cast<int>(get(2));
            p.gateDistance = static_cast<int>(get(3)) + 1;
        }
        if (custom)
            for (PartFire& f : p.parts) {
                f.dry = get(1) != 0;
                f.sides = static_cast<uint8_t>(get(4));
            }
        r.pieces.push_back(std::move(p));
    }
    uint32_t nameLength = get(5);
    if (ok && nameLength > static_cast<uint32_t>(kMaxRoomNameLength)) {
        error = damaged + "its name is too long.";
        return false;
    }
    for (uint32_t i = 0; ok && i < nameLength; ++i) {
        uint32_t c = get(6);
        r.name += kNameLetters[c & 63u];
    }
    // Cut-off input ends the loops early and is reported here, as is anything left after the name.
    if (!ok || !rd.AtEnd()) {
        error = damaged + (ok ? "it goes on past the room." : "it is cut short.");
        return false;
    }
    if (std::string why = ValidateRoom(r); !why.empty()) {
        error = "That room cannot be played: " + why + ".";
        return false;
    }
    out = std::move(r);
    return true;
}

}  // namespace ember::rooms
