// The byte buffer reading untrusted bytes: every peek gives what the read that follows gives and
// consumes nothing, a failed read leaves the buffer as it was, and only ByteBufferException ever
// escapes a read. (Consumption is measured by the unread length: a buffer read empty moves both
// indices back to its head-room mark.)
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "FuzzCheck.h"
#include "core/buffer/ByteBufferException.h"
#include "core/buffer/StalwynByteBuffer.h"

using stalwyn::ByteBufferException;
using stalwyn::StalwynByteBuffer;

namespace {

template <class Op>
auto Try(Op&& op) -> std::optional<decltype(op())> {
    try {
        return op();
    } catch (const ByteBufferException&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t plan = data[0];
    auto bytes = std::make_shared<StalwynByteBuffer::Bytes>(data + 1, data + size);
    StalwynByteBuffer buffer(bytes);
    for (int step = 0; step < 4096 && buffer.Length() > 0; ++step) {
        const int before = buffer.ReadIndex();
        const int length = buffer.Length();
        switch ((plan >> ((step % 4) * 2)) & 3) {
            case 0: {
                int32_t count = 0;
                const auto peeked = Try([&] { return buffer.TryReadCompactUInt32(count, 0); });
                FUZZ_CHECK(buffer.Length() == length);
                const auto read = Try([&] { return buffer.ReadCompactUInt32(); });
                FUZZ_CHECK(peeked.has_value() == read.has_value());
                if (read) {
                    FUZZ_CHECK(*peeked == *read);
                    FUZZ_CHECK(buffer.Length() == length - count);
                } else {
                    FUZZ_CHECK(buffer.Length() == length);
                    buffer.ReadByte();  // keep moving
                }
                break;
            }
            case 1: {
                int32_t count = 0;
                const auto peeked = Try([&] { return buffer.TryReadCompactInt32(count); });
                FUZZ_CHECK(buffer.Length() == length);
                const auto read = Try([&] { return buffer.ReadCompactInt32(); });
                FUZZ_CHECK(peeked.has_value() == read.has_value());
                if (read) {
                    FUZZ_CHECK(*peeked == *read && buffer.Length() == length - count);
                } else {
                    FUZZ_CHECK(buffer.Length() == length);
                    buffer.ReadByte();  // keep moving
                }
                break;
            }
            case 2: {
                // Fixed width reads are big-endian over exactly the next bytes.
                const auto read = Try([&] { return buffer.ReadUInt32(); });
                FUZZ_CHECK(read.has_value() == (length >= 4));
                if (read) {
                    const uint8_t* p = bytes->data() + before;
                    FUZZ_CHECK(*read == (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 |
                                         uint32_t(p[2]) << 8 | uint32_t(p[3])));
                    FUZZ_CHECK(buffer.Length() == length - 4);
                } else {
                    FUZZ_CHECK(buffer.Length() == length);
                    buffer.ReadByte();  // keep moving
                }
                break;
            }
            case 3: {
                const int32_t want = static_cast<int32_t>(bytes->at(before)) - 64;
                const auto text = Try([&] { return buffer.ReadString(want); });
                FUZZ_CHECK(text.has_value() == (want >= 0 && want <= length));
                FUZZ_CHECK(buffer.Length() == length - (text ? want : 0));
                if (!text || want == 0) buffer.ReadByte();
                break;
            }
        }
    }
    return 0;
}
