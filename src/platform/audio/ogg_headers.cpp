/*
 * Walks the pages of an Ogg image, reassembles the second packet of the first logical stream and
 * checks the lengths inside it. CheckOggCommentHeader does the page work and hands the finished
 * packet to CheckCommentPacket, whose answer it returns. Both compare a length with the bytes that
 * remain before stepping over it, so no read passes the end.
 */
#include "platform/audio/ogg_headers.h"

#include <cstring>
#include <vector>

namespace ember {

namespace {

// The casts come before the shifts because a byte promoted to int would overflow when its high bit
// is shifted by 24.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The vorbis comment packet: type 3, "vorbis", the vendor string, the comments, each a length
// and its bytes.
std::string CheckCommentPacket(const std::vector<uint8_t>& p) {
    if (p.size() < 7 || p[0] != 3 || std::memcmp(p.data() + 1, "vorbis", 6) != 0)
        return "the second header is not a comment header";
    size_t at = 7;
    // Relies on at never exceeding the packet size, or the unsigned subtraction would wrap; each
    // step below keeps that true.
    auto length = [&](uint32_t& out) {
        if (p.size() - at < 4) return false;
        out = Le32(p.data() + at);
        at += 4;
        return true;
    };
    uint32_t vendor = 0, count = 0;
    if (!length(vendor) || vendor > p.size() - at) return "the comment header's vendor length runs past its end";
    at += vendor;
    // Each comment needs at least its 4-byte length, so 10 remaining bytes allow a count of 2 at
    // most.
    if (!length(count) || count > (p.size() - at) / 4) return "the comment header claims more comments than it holds";
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t n = 0;
        if (!length(n) || n > p.size() - at) return "a comment's length runs past the comment header's end";
        at += n;
    }
    return "";
}

}  // namespace

std::string CheckOggCommentHeader(const uint8_t* data, size_t size) {
    // Gathers the first logical stream's packets, page by page, until the second one (the
    // comments) is whole.
    std::vector<uint8_t> packet;
    int packetsDone = 0;
    bool haveSerial = false;
    uint32_t serial = 0;
    size_t at = 0;
    while (at < size) {
        if (size - at < 27 || std::memcmp(data + at, "OggS", 4) != 0) break;
        const uint8_t* page = data + at;
        size_t segments = page[26];
        if (size - at - 27 < segments) break;
        size_t bodySize = 0;
        for (size_t i = 0; i < segments; ++i) bodySize += page[27 + i];
        if (size - at - 27 - segments < bodySize) break;
        const uint8_t* body = page + 27 + segments;
        uint32_t pageSerial = Le32(page + 14);
        if (!haveSerial) {
            serial = pageSerial;
            haveSerial = true;
        }
        if (pageSerial == serial) {
            size_t offset = 0;
            for (size_t i = 0; i < segments; ++i) {
                size_t lace = page[27 + i];
                if (packetsDone == 1) packet.insert(packet.end(), body + offset, body + offset + lace);
                offset += lace;
                // A segment shorter than 255 ends a packet: 300 bytes are laced as 255, 45, and
                // 510 as 255, 255, 0. A packet whose last segment on a page is 255 goes on in the
                // stream's next page.
                if (lace < 255 && ++packetsDone == 2) return CheckCommentPacket(packet);
            }
        }
        at += 27 + segments + bodySize;
    }
    return packetsDone == 0 ? "not an Ogg stream" : "the comment header is cut short";
}

}  // namespace ember
