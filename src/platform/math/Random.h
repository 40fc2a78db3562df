#pragma once
// The engine's seeded random generator (xorshift128). `Random` on its own is one generator a
// caller owns; `Random::Global()` is the one every caller without its own shares, so a caller that
// needs draws it can repeat from a seed keeps its own generator instead of reseeding the shared one.
#include <cstdint>

namespace stalwyn::engine {

class Random {
public:
    explicit Random(int32_t seed = 0) { InitState(seed); }

    /// Restarts the sequence from `seed`.
    void InitState(int32_t seed);
    /// The next raw 32-bit value.
    uint32_t Next();
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    float value();

    /// The generator shared by every caller without its own.
    static Random& Global();

private:
    uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

}  // namespace stalwyn::engine
