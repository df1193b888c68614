/*
 * Keeps a set of nonzero 64-bit keys by linear probing in an array whose size stays a power of
 * two, so a mask wraps the index. A zero slot ends every probe, and the half-load limit keeps such
 * slots available. Insert also records each slot it fills, which lets Clear zero only those.
 */
#include "solitaire/solver/transposition_table.h"

#include <cstddef>

namespace Games::solitaire {

namespace {
constexpr size_t kInitialSlots = size_t{1} << 16;
}

TranspositionTable::TranspositionTable() : slots_(kInitialSlots, 0), mask_(kInitialSlots - 1) {
    used_.reserve(kInitialSlots / 2);
}

bool TranspositionTable::Insert(uint64_t key) {
    // With 65536 slots, 32768 keys fit and the next Insert doubles the array first, as growing
    // moves every slot.
    if (static_cast<uint64_t>(count_ + 1) * 2 > slots_.size()) Grow();
    uint64_t i = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask_;
    for (;;) {
        const uint64_t k = slots_[i];
        if (k == key) return false;
        if (k == 0) break;
        i = (i + 1) & mask_;
    }
    slots_[i] = key;
    used_.push_back(static_cast<uint32_t>(i));
    ++count_;
    return true;
}

bool TranspositionTable::Contains(uint64_t key) const {
    uint64_t i = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask_;
    for (;;) {
        const uint64_t k = slots_[i];
        if (k == key) return true;
        if (k == 0) return false;
        i = (i + 1) & mask_;
    }
}

void TranspositionTable::Clear() {
    for (uint32_t i : used_) slots_[i] = 0;
    used_.clear();
    count_ = 0;
}

void TranspositionTable::Grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, 0);
    mask_ = slots_.size() - 1;
    used_.clear();
    used_.reserve(slots_.size() / 2);
    count_ = 0;
    // Re-inserting rebuilds `used_` and `count_` for the new positions; the doubled array is at
    // most a quarter full, so this never grows again.
    for (uint64_t k : old)
        if (k != 0) Insert(k);
}

}  // namespace Games::solitaire
