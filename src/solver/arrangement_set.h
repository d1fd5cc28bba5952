// The store of arrangements a breadth-first walk over a board keeps: each arrangement packed to
// a fixed width of bytes, numbered in the order it was first seen.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace ember::solve {

// A growing array in chunks that never move: growing copies nothing, and freeing it is a few
// hundred frees rather than one per small block.
template <class T>
class ChunkedArray {
public:
    void push_back(const T& v) {
        if (size_ % kChunk == 0) chunks_.emplace_back(new T[kChunk]);
        chunks_.back()[size_ % kChunk] = v;
        ++size_;
    }
    const T& operator[](int64_t i) const {
        size_t n = static_cast<size_t>(i);
        return chunks_[n / kChunk][n % kChunk];
    }

private:
    static constexpr size_t kChunk = 8192;
    std::vector<std::unique_ptr<T[]>> chunks_;
    size_t size_ = 0;
};

// Arrangements packed one byte per mobile object, in chunks, with an open-addressing index
// whose slots keep a part of the hash so that most probes skip the key comparison. The index
// grows a little at a time: the entries move over to the larger table a few per insert while
// lookups still see the old one, so no single insert stalls a frame's slice of the search.
class ArrangementSet {
public:
    explicit ArrangementSet(size_t width) : width_(width) {
        table_.Allocate(1 << 16);
        table_.Clear(table_.size);
    }
    size_t Size() const { return count_; }
    const uint8_t* At(int64_t i) const {
        size_t n = static_cast<size_t>(i);
        return chunks_[n / kChunkEntries].get() + (n % kChunkEntries) * width_;
    }
    // Index of the arrangement, -1 when it is not held.
    int64_t Lookup(const uint8_t* key) const {
        uint64_t h = Hash(key);
        int64_t found = Find(table_, key, h, nullptr);
        if (found < 0 && !old_.Empty()) found = Find(old_, key, h, nullptr);
        return found;
    }
    // Index of the arrangement, adding it when new; `added` tells which.
    int64_t Insert(const uint8_t* key, bool& added) {
        if (!old_.Empty()) MoveSome();
        PrepareNext();
        if ((count_ + 1) * 2 > table_.size) Grow();
        uint64_t h = Hash(key);
        size_t empty = 0;
        int64_t found = Find(table_, key, h, &empty);
        if (found < 0 && !old_.Empty()) found = Find(old_, key, h, nullptr);
        if (found >= 0) {
            added = false;
            return found;
        }
        if (count_ % kChunkEntries == 0) chunks_.emplace_back(new uint8_t[kChunkEntries * width_]);
        std::memcpy(chunks_.back().get() + (count_ % kChunkEntries) * width_, key, width_);
        table_.slots[empty] = Slot(h, count_);
        added = true;
        return static_cast<int64_t>(count_++);
    }

private:
    struct Table {
        std::unique_ptr<uint64_t[]> slots;  // 0 empty, else (hash tag << 32) | (index + 1)
        size_t size = 0;
        int shift = 48;
        size_t zeroed = 0;  // slots cleared so far: a table is used once all are
        void Allocate(size_t n) {
            slots.reset(new uint64_t[n]);  // cleared in pieces (Clear), not here
            size = n;
            zeroed = 0;
            shift = 64;
            for (size_t s = n; s > 1; s >>= 1) --shift;
        }
        void Clear(size_t n) {
            size_t end = std::min(size, zeroed + n);
            std::fill(slots.get() + zeroed, slots.get() + end, 0);
            zeroed = end;
        }
        bool Empty() const { return size == 0; }
    };
    // Entries moved to the new table per insert while the index grows: all are over long before
    // the new table fills.
    static constexpr size_t kMovesPerInsert = 4;
    // The next, larger table is cleared this many slots per insert from a quarter load on, so it
    // is ready when the half load calls for it (it needs 16 per insert; clearing a large table
    // at once would stall a slice).
    static constexpr size_t kClearsPerInsert = 32;

    static uint64_t Slot(uint64_t h, size_t index) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(h)) << 32) | (index + 1);
    }
    uint64_t Hash(const uint8_t* key) const {
        uint64_t h = 1469598103934665603ull;
        for (size_t i = 0; i < width_; ++i) h = (h ^ key[i]) * 1099511628211ull;
        return (h ^ (h >> 31)) * 0x9E3779B97F4A7C15ull;
    }
    // The entry's index, or -1 with the first empty slot of its probe in `empty`.
    int64_t Find(const Table& t, const uint8_t* key, uint64_t h, size_t* empty) const {
        uint32_t tag = static_cast<uint32_t>(h);
        for (size_t slot = h >> t.shift;; slot = (slot + 1) & (t.size - 1)) {
            uint64_t e = t.slots[slot];
            if (e == 0) {
                if (empty) *empty = slot;
                return -1;
            }
            int64_t i = static_cast<int64_t>(e & 0xffffffffu) - 1;
            if (static_cast<uint32_t>(e >> 32) == tag && std::memcmp(At(i), key, width_) == 0) return i;
        }
    }
    void Place(size_t index) {
        uint64_t h = Hash(At(static_cast<int64_t>(index)));
        size_t slot = h >> table_.shift;
        while (table_.slots[slot] != 0) slot = (slot + 1) & (table_.size - 1);
        table_.slots[slot] = Slot(h, index);
    }
    void PrepareNext() {
        if (count_ * 4 < table_.size) return;
        if (next_.Empty()) next_.Allocate(table_.size * 2);
        next_.Clear(kClearsPerInsert);
    }
    void Grow() {
        while (!old_.Empty()) MoveSome();
        if (next_.Empty()) next_.Allocate(table_.size * 2);
        next_.Clear(next_.size);
        old_ = std::move(table_);
        table_ = std::move(next_);
        next_ = Table{};
        moved_ = 0;
        movedEnd_ = count_;
    }
    void MoveSome() {
        for (size_t n = 0; n < kMovesPerInsert && moved_ < movedEnd_; ++n) Place(moved_++);
        if (moved_ == movedEnd_) old_ = Table{};
    }
    // The keys, in chunks that are never moved: growing copies nothing.
    static constexpr size_t kChunkEntries = 4096;
    size_t width_;
    size_t count_ = 0;
    std::vector<std::unique_ptr<uint8_t[]>> chunks_;
    Table table_;
    Table next_;  // being cleared for the next growth
    // While growing: the previous table, and the entries [moved_, movedEnd_) found only there.
    Table old_;
    size_t moved_ = 0;
    size_t movedEnd_ = 0;
};

}  // namespace ember::solve
