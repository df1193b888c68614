#pragma once
// The set of tables a search has already seen, as 64-bit keys (0 is never a key). Open addressing;
// it grows by doubling at half load and forgets in time proportional to what it holds, so a solver
// can run many small searches without clearing a large table each time.

#include <cstdint>
#include <vector>

namespace Games::solitaire {

class TranspositionTable {
public:
    TranspositionTable();

    // Adds the key; false if it was already there.
    bool Insert(uint64_t key);
    bool Contains(uint64_t key) const;
    void Clear();
    int64_t size() const { return count_; }

private:
    void Grow();

    std::vector<uint64_t> slots_;
    std::vector<uint32_t> used_;  // occupied slots, for a cheap Clear
    uint64_t mask_;
    int64_t count_ = 0;
};

}  // namespace Games::solitaire
