#pragma once
// The one seedable uniform random source of the application. Same seed, same sequence, on every machine.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [0, 1).
    float Value();
    uint64_t NextU64();

private:
    uint64_t state_[4];
};

}  // namespace engine
