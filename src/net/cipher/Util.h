#pragma once
// Word operations of the stream cipher: unsigned 32-bit arithmetic and little-endian byte order.
#include <cstdint>
#include <span>

namespace stalwyn::TCP {

class Util {
public:
    /// Rotates left by c modulo 32.
    static uint32_t Rotate(uint32_t v, int c) {
        const unsigned n = static_cast<unsigned>(c) & 31u;
        return n == 0 ? v : (v << n) | (v >> (32 - n));
    }
    static uint32_t Add(uint32_t v, uint32_t w) { return v + w; }
    static uint32_t AddOne(uint32_t v) { return v + 1; }
    static uint32_t XOr(uint32_t v, uint32_t w) { return v ^ w; }

    /// The four bytes at inputOffset as a little-endian word; IndexError when they run past p.
    static uint32_t U8To32Little(std::span<const uint8_t> p, int inputOffset);
    /// Writes input as four little-endian bytes at outputOffset. A negative offset is an
    /// ArgumentOutOfRangeError, one that runs past output an IndexError.
    static void ToBytes(std::span<uint8_t> output, uint32_t input, int outputOffset);
};

}  // namespace stalwyn::TCP
