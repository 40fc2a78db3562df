/*
 * Pins the byte encodings of the protocol functions and what a buffer holds after each call. The
 * functions return a success flag and hand values back through references, so a short or malformed
 * body is an ordinary false and not an exception. Writes are checked by looking at the unread
 * bytes, reads by filling a buffer through Holding and comparing both the value and what stays
 * unread. The later tests cover cutting one buffer out of another and appending one to another.
 */
#include "net/connection/ProtocolBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/connection/ProtocolBufferStaticFunctions.h"

namespace stalwyn {
namespace {

using Bytes = std::vector<uint8_t>;
using P = ProtocolBufferStaticFunctions;

// Copies the range from the read index to the write index without moving either, so a test can
// look at a buffer and go on using it. Head room in front of the read index is left out.
Bytes Unread(const StalwynByteBuffer& buffer) {
    const auto& array = *buffer.Buffer();
    return Bytes(array.begin() + buffer.ReadIndex(), array.begin() + buffer.WriteIndex());
}

std::shared_ptr<ProtocolBuffer> Holding(const Bytes& bytes) {
    auto buffer = ProtocolBuffer::Create(16, 0);
    buffer->WriteBytes(bytes);
    return buffer;
}

struct WriteCase {
    const char* name;
    std::function<bool(ProtocolBuffer*)> write;
    Bytes bytes;
};

TEST(ProtocolBufferStaticFunctionsTest, WritesTheEncodings) {
    // Compact numbers carry seven bits per byte, low bits first, with the top bit marking that
    // more follow: 300 is 0x2C plus 2 * 128, hence AC 02. Signed ones are first folded so that
    // small negatives stay short: -1 becomes 1 and 1 becomes 2. The fixed widths do not share one
    // byte order: 16-bit and unsigned 32-bit values go low byte first, the others high byte first.
    const std::vector<WriteCase> cases = {
        {"compact uint 300",
         [](ProtocolBuffer* b) { return P::WriteCompactUInt32(b, 300); },
         {0xAC, 0x02}},
        {"compact int -1", [](ProtocolBuffer* b) { return P::WriteCompactInt32(b, -1); }, {0x01}},
        {"compact int 1", [](ProtocolBuffer* b) { return P::WriteCompactInt32(b, 1); }, {0x02}},
        {"string abc",
         [](ProtocolBuffer* b) { return P::WriteProtocolString(b, "abc"); },
         {3, 'a', 'b', 'c'}},
        {"absent string",
         [](ProtocolBuffer* b) { return P::WriteProtocolString(b, std::nullopt); },
         {0}},
        {"int32 big-endian", [](ProtocolBuffer* b) { return P::WriteInt32(b, 1); }, {0, 0, 0, 1}},
        {"uint32 low byte first",
         [](ProtocolBuffer* b) { return P::WriteUInt32(b, 1); },
         {1, 0, 0, 0}},
        {"uint16 low byte first", [](ProtocolBuffer* b) { return P::WriteUInt16(b, 258); }, {2, 1}},
        {"int16 low byte first",
         [](ProtocolBuffer* b) { return P::WriteInt16(b, -2); },
         {0xFE, 0xFF}},
        {"int64 big-endian",
         [](ProtocolBuffer* b) { return P::WriteInt64(b, 1); },
         {0, 0, 0, 0, 0, 0, 0, 1}},
        {"uint64 big-endian",
         [](ProtocolBuffer* b) { return P::WriteUInt64(b, 258); },
         {0, 0, 0, 0, 0, 0, 1, 2}},
        {"byte", [](ProtocolBuffer* b) { return P::WriteByte(b, 0x7F); }, {0x7F}},
    };
    for (const auto& c : cases) {
        // Four bytes of capacity are fewer than the 64-bit cases write, so those cases also
        // require the buffer to grow.
        ProtocolBuffer buffer(4, 0);
        EXPECT_TRUE(c.write(&buffer)) << c.name;
        EXPECT_EQ(Unread(buffer), c.bytes) << c.name;
    }
}

TEST(ProtocolBufferStaticFunctionsTest, PrependPutsTheLengthInFrontWithoutMovingTheBody) {
    // The ten bytes of head room take the prepended numbers: two bytes for 300, then one more for
    // -1. Comparing the Buffer() pointers before and after shows that the array was not replaced.
    ProtocolBuffer buffer(32, 10);
    ASSERT_TRUE(P::WriteProtocolString(&buffer, "abc"));
    const auto array = buffer.Buffer();
    ASSERT_TRUE(P::PrependCompactUInt32(&buffer, 300));
    EXPECT_EQ(buffer.Buffer(), array);
    EXPECT_EQ(Unread(buffer), (Bytes{0xAC, 0x02, 3, 'a', 'b', 'c'}));
    ASSERT_TRUE(P::PrependCompactInt32(&buffer, -1));
    EXPECT_EQ(Unread(buffer).front(), 0x01);
}

TEST(ProtocolBufferStaticFunctionsTest, UInt16ReadsBackByteSwapped) {
    ProtocolBuffer buffer(4, 0);
    ASSERT_TRUE(P::WriteUInt16(&buffer, 258));
    uint16_t value = 0;
    // The write puts 0x0102 down as 02 01, and the read takes the first byte as the high one,
    // giving 0x0201, or 513.
    ASSERT_TRUE(P::ReadUInt16(&buffer, value));
    EXPECT_EQ(value, 513);
}

TEST(ProtocolBufferStaticFunctionsTest, ReadsFields) {
    // Four 0x80 bytes add nothing but a shift of 28 bits, so 0x0F lands in the top four bits of
    // the result. Then come a three-byte string, an empty string and FF FE, which the big-endian
    // read takes as -2. Together that is 12 bytes, so the length ends at 0.
    auto buffer = Holding({0x80, 0x80, 0x80, 0x80, 0x0F, 3, 'a', 'b', 'c', 0, 0xFF, 0xFE});
    uint32_t compact = 0;
    ASSERT_TRUE(P::ReadCompactUInt32(buffer.get(), compact));
    EXPECT_EQ(compact, 15u << 28);
    std::string text;
    ASSERT_TRUE(P::ReadProtocolString(buffer.get(), text));
    EXPECT_EQ(text, "abc");
    // The variable still holds "abc" here, so the empty string has to overwrite it.
    ASSERT_TRUE(P::ReadProtocolString(buffer.get(), text));
    EXPECT_EQ(text, "");
    int16_t i16 = 0;
    ASSERT_TRUE(P::ReadInt16(buffer.get(), i16));
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(buffer->Length(), 0);
}

TEST(ProtocolBufferStaticFunctionsTest, ReadsInvalidUtf8AsReplacementCharacters) {
    // The prefix counts raw bytes, not characters. The byte 0xFF cannot occur in UTF-8 and becomes
    // U+FFFD, so two bytes on the wire turn into a string of four.
    auto buffer = Holding({2, 'a', 0xFF});
    std::string text;
    ASSERT_TRUE(P::ReadProtocolString(buffer.get(), text));
    EXPECT_EQ(text, "a\xEF\xBF\xBD");
}

// Failed reads on short or malformed bodies: false, the failure value, and what stays unread.
struct FailCase {
    const char* name;
    Bytes body;
    std::function<bool(ProtocolBuffer*)> read;  // true when the value was the failure value
    Bytes left;
};

TEST(ProtocolBufferStaticFunctionsTest, FailedReadsReturnFalseAndTheFailureValue) {
    const std::vector<FailCase> cases = {
        {"int32 with 3 bytes",
         {1, 2, 3},
         [](ProtocolBuffer* b) {
             // Starting from 5 proves that the failed read itself stores the 0; the other number
             // and string cases start from a non-empty value for the same reason.
             int32_t v = 5;
             return !P::ReadInt32(b, v) && v == 0;
         },
         {1, 2, 3}},
        {"uint64 with 7 bytes",
         {1, 2, 3, 4, 5, 6, 7},
         [](ProtocolBuffer* b) {
             uint64_t v = 5;
             return !P::ReadUInt64(b, v) && v == 0;
         },
         {1, 2, 3, 4, 5, 6, 7}},
        {"byte of nothing",
         {},
         [](ProtocolBuffer* b) {
             uint8_t v = 5;
             return !P::ReadByte(b, v) && v == 0;
         },
         {}},
        {"compact with a malformed fifth byte",
         {0x80, 0x80, 0x80, 0x80, 0x10},
         [](ProtocolBuffer* b) {
             // The fifth byte may add only the four bits above bit 27. 0x10 is one bit higher and
             // would mean 2^32, so the read fails and puts all five bytes back.
             uint32_t v = 5;
             return !P::ReadCompactUInt32(b, v) && v == 0;
         },
         {0x80, 0x80, 0x80, 0x80, 0x10}},
        {"compact cut short",
         {0x80, 0x80},
         [](ProtocolBuffer* b) {
             int32_t v = 5;
             return !P::ReadCompactInt32(b, v) && v == 0;
         },
         {0x80, 0x80}},
        {"string longer than the body",
         {5, 'a', 'b'},
         [](ProtocolBuffer* b) {
             std::string v = "x";
             return !P::ReadProtocolString(b, v) && v.empty();
         },
         {5, 'a', 'b'}},
        // The peer chooses these bytes: a length no buffer can hold is a failure, not an error.
        {"string length of 2^31",
         {0x80, 0x80, 0x80, 0x80, 0x08, 'a'},
         [](ProtocolBuffer* b) {
             // The prefix decodes to 8 << 28, which is 2^31 and becomes negative if narrowed to a
             // signed 32-bit int. It has to be rejected before it is used as a size, with the
             // prefix left unread.
             std::string v = "x";
             return !P::ReadProtocolString(b, v) && v.empty();
         },
         {0x80, 0x80, 0x80, 0x80, 0x08, 'a'}},
        {"string length of 2^32 - 1",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
         [](ProtocolBuffer* b) {
             std::string v = "x";
             return !P::ReadProtocolString(b, v) && v.empty();
         },
         {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"octets longer than the body keep the length consumed",
         {5, 'a', 'b', 'c'},
         [](ProtocolBuffer* b) {
             // A real buffer goes in, so the null that comes out shows the old pointer was
             // dropped.
             std::shared_ptr<ProtocolBuffer> v = ProtocolBuffer::Create(1, 0);
             return !P::ReadProtocolOctets(b, v) && v == nullptr;
         },
         {'a', 'b', 'c'}},
        {"octets length cut off keeps the bytes read",
         {0x80, 0x80},
         [](ProtocolBuffer* b) {
             std::shared_ptr<ProtocolBuffer> v;
             return !P::ReadProtocolOctets(b, v) && v == nullptr;
         },
         {}},
        {"octets with a fifth length byte set",
         {0x80, 0x80, 0x80, 0x80, 0x80, 1},
         [](ProtocolBuffer* b) {
             // The octets length ends after five bytes even though the fifth still announces
             // another. Those five stay consumed, and only the 1 is left.
             std::shared_ptr<ProtocolBuffer> v;
             return !P::ReadProtocolOctets(b, v) && v == nullptr;
         },
         {1}},
        {"sub-buffer of negative size",
         {1, 2},
         [](ProtocolBuffer* b) {
             std::shared_ptr<ProtocolBuffer> v;
             return !P::ReadProtocolBuffer(b, -1, v) && v == nullptr;
         },
         {1, 2}},
        {"sub-buffer longer than the body",
         {1, 2},
         [](ProtocolBuffer* b) {
             std::shared_ptr<ProtocolBuffer> v;
             return !P::ReadProtocolBuffer(b, 3, v) && v == nullptr;
         },
         {1, 2}},
    };
    for (const auto& c : cases) {
        auto buffer = Holding(c.body);
        EXPECT_TRUE(c.read(buffer.get())) << c.name;
        EXPECT_EQ(Unread(*buffer), c.left) << c.name;
    }
}

TEST(ProtocolBufferStaticFunctionsTest, AbsentBufferFailsEveryFunction) {
    int32_t i = 5;
    uint32_t u = 5;
    std::string s = "x";
    // This must not start as null, or the check after ReadProtocolOctets would prove nothing.
    std::shared_ptr<ProtocolBuffer> b = ProtocolBuffer::Create(1, 0);
    EXPECT_FALSE(P::ReadInt32(nullptr, i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(P::ReadCompactUInt32(nullptr, u));
    EXPECT_EQ(u, 0u);
    EXPECT_FALSE(P::ReadProtocolString(nullptr, s));
    EXPECT_EQ(s, "");
    EXPECT_FALSE(P::ReadProtocolOctets(nullptr, b));
    EXPECT_EQ(b, nullptr);
    EXPECT_FALSE(P::WriteInt32(nullptr, 1));
    EXPECT_FALSE(P::WriteProtocolString(nullptr, "a"));
    EXPECT_FALSE(P::PrependCompactUInt32(nullptr, 1));
    ProtocolBuffer other(1, 0);
    EXPECT_FALSE(P::WriteProtocolBuffer(nullptr, &other));
}

TEST(ProtocolBufferStaticFunctionsTest, BadCallsStillRaise) {
    ProtocolBuffer buffer(4, 0);
    // A null source throws, while a null target in the test above returns false, so callers cannot
    // treat the two pointers alike.
    EXPECT_THROW(P::WriteProtocolBuffer(&buffer, nullptr), std::invalid_argument);
}

TEST(ProtocolBufferTest, CutsSubBuffers) {
    auto source = Holding({1, 2, 3, 4, 5, 6, 7, 8});
    std::shared_ptr<ProtocolBuffer> part;
    ASSERT_TRUE(P::ReadProtocolBuffer(source.get(), 4, part));
    EXPECT_EQ(part->Length(), 4);
    EXPECT_EQ(part->ReadIndex(), 10);  // head room for a prepended length
    EXPECT_EQ(Unread(*part), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(source->Length(), 4);

    // The source is a temporary that is gone once this statement ends, so the new buffer has to
    // keep its bytes available on its own.
    auto plain = Holding({'a', 'b', 'c', 'd'})->NewReadProtocolBuffer(3, 0);
    EXPECT_EQ(Unread(*plain), (Bytes{'a', 'b', 'c'}));

    auto octets = Holding({3, 'x', 'y', 'z', 9});
    std::shared_ptr<ProtocolBuffer> block;
    ASSERT_TRUE(P::ReadProtocolOctets(octets.get(), block));
    EXPECT_EQ(Unread(*block), (Bytes{'x', 'y', 'z'}));
    // A block read as octets starts at index 0, without the ten bytes of head room that
    // ReadProtocolBuffer leaves.
    EXPECT_EQ(block->ReadIndex(), 0);
    EXPECT_EQ(Unread(*octets), (Bytes{9}));
}

TEST(ProtocolBufferTest, WriteProtocolBufferAppendsWithoutConsumingTheSource) {
    auto source = Holding({1, 2, 3});
    ProtocolBuffer target(2, 0);
    ASSERT_TRUE(P::WriteProtocolBuffer(&target, source.get()));
    // The same source goes in twice; had the first call moved its read index, the second would
    // have added nothing. The target starts with room for two bytes and has to grow to six.
    ASSERT_TRUE(P::WriteProtocolBuffer(&target, source.get()));
    EXPECT_EQ(Unread(target), (Bytes{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(source->Length(), 3);
    ProtocolBuffer empty(1, 0);
    ASSERT_TRUE(P::WriteProtocolBuffer(&target, &empty));
    EXPECT_EQ(target.Length(), 6);
}

}  // namespace
}  // namespace stalwyn
