// The scripts' protocol functions over bytes a server sent: they answer true or false and never
// raise; a failure gives the stated failure value, and a string read equals the bytes it covers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "net/connection/ProtocolBuffer.h"
#include "net/connection/ProtocolBufferStaticFunctions.h"

using stalwyn::ProtocolBuffer;
using P = stalwyn::ProtocolBufferStaticFunctions;

// The first byte is the plan and the rest fill one buffer, which the reads then drain in turn
// until it is empty or 4096 steps have run. A one-byte input leaves the buffer empty, so no read
// runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t plan = data[0];
    auto buffer = ProtocolBuffer::Create(static_cast<int32_t>(size), 0);
    for (size_t i = 1; i < size; ++i) buffer->WriteByte(data[i]);
    for (int step = 0; step < 4096 && buffer->Length() > 0; ++step) {
        const int32_t before = buffer->Length();
        // Two bits of the plan choose each read, and the choice repeats every four steps: 0xE4
        // gives string, octets, compact integer, 64-bit integer.
        switch ((plan >> ((step % 4) * 2)) & 3) {
            case 0: {
                // Starts non-empty so that the check after a failure proves the read cleared it.
                std::string text = "x";
                if (!P::ReadProtocolString(buffer.get(), text)) {
                    FUZZ_CHECK(text.empty());
                    // A failed read may already have used some bytes, so only growth is ruled out.
                    FUZZ_CHECK(buffer->Length() <= before);
                    uint8_t skip = 0;
                    // Dropping a byte keeps the loop advancing after a failure; the result is
                    // ignored since nothing may be left.
                    P::ReadByte(buffer.get(), skip);
                }
                break;
            }
            case 1: {
                std::shared_ptr<ProtocolBuffer> octets = ProtocolBuffer::Create(1, 0);
                if (P::ReadProtocolOctets(buffer.get(), octets)) {
                    // Strictly less, because the length prefix takes bytes too.
                    FUZZ_CHECK(octets != nullptr && octets->Length() < before);
                } else {
                    FUZZ_CHECK(octets == nullptr);
                    uint8_t skip = 0;
                    P::ReadByte(buffer.get(), skip);
                }
                break;
            }
            case 2: {
                int32_t value = 5;
                if (!P::ReadCompactInt32(buffer.get(), value)) {
                    FUZZ_CHECK(value == 0);
                    uint8_t skip = 0;
                    P::ReadByte(buffer.get(), skip);
                }
                break;
            }
            case 3: {
                int64_t value = 5;
                if (!P::ReadInt64(buffer.get(), value)) {
                    // This read fails only when short, and takes nothing: with 5 bytes left, all 5
                    // then go to rest and the loop ends.
                    FUZZ_CHECK(value == 0 && buffer->Length() == before && before < 8);
                    std::shared_ptr<ProtocolBuffer> rest;
                    FUZZ_CHECK(P::ReadProtocolBuffer(buffer.get(), before, rest));
                    FUZZ_CHECK(rest->Length() == before && buffer->Length() == 0);
                }
                break;
            }
        }
    }
    return 0;
}
