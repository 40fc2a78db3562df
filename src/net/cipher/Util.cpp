/*
 * Converts between 32-bit words and four little-endian bytes at an offset, one byte at a time, so
 * host byte order and alignment do not matter.
 */
#include "net/cipher/Util.h"

#include "net/cipher/CipherErrors.h"

namespace stalwyn::TCP {

uint32_t Util::U8To32Little(std::span<const uint8_t> p, int inputOffset) {
    // The size test comes first because p.size() - 4 is unsigned and would wrap for fewer than
    // four bytes. With 16 bytes, offset 12 passes and 13 throws.
    if (inputOffset < 0 || p.size() < 4 || static_cast<size_t>(inputOffset) > p.size() - 4)
        throw IndexError("U8To32Little: offset runs past the input");
    const uint8_t* b = p.data() + inputOffset;
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

void Util::ToBytes(std::span<uint8_t> output, uint32_t input, int outputOffset) {
    if (outputOffset < 0)
        throw ArgumentOutOfRangeError("outputOffset", "The buffer offset cannot be negative");
    if (output.size() < 4 || static_cast<size_t>(outputOffset) > output.size() - 4)
        throw IndexError("ToBytes: offset runs past the output");
    uint8_t* b = output.data() + outputOffset;
    b[0] = static_cast<uint8_t>(input);
    b[1] = static_cast<uint8_t>(input >> 8);
    b[2] = static_cast<uint8_t>(input >> 16);
    b[3] = static_cast<uint8_t>(input >> 24);
}

}  // namespace stalwyn::TCP
