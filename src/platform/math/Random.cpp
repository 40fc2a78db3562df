/*
 * Both ranged draws and value() build on Next(), which shifts four state words along and mixes the
 * oldest with the newest. An empty integer range returns before drawing, so the sequence does not
 * move.
 */
#include "platform/math/Random.h"

namespace stalwyn::engine {

void Random::InitState(int32_t seed) {
    // The state words follow from the seed by the Mersenne-Twister initialisation step.
    x_ = static_cast<uint32_t>(seed);
    // The added 1 keeps the state from being all zero, where xorshift would stay at 0: seed 0
    // still gives y_ = 1.
    y_ = 1812433253u * x_ + 1u;
    z_ = 1812433253u * y_ + 1u;
    w_ = 1812433253u * z_ + 1u;
}

uint32_t Random::Next() {
    const uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span can exceed int32: -2000000000 to 2000000000 gives 4000000000,
    // which fits uint32.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Random& Random::Global() {
    static Random global(0);
    return global;
}

}  // namespace stalwyn::engine
