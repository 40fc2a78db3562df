/*
 * Checks a byte buffer that keeps a read index and a write index over one array, with the unread
 * bytes between them. Most tests fill a buffer through Wrap or the write methods, run an
 * operation, and compare the result of Unread or Length; CodeOf turns a raised exception into a
 * comparable code. Consuming the last unread byte puts both indices back at the mark given at
 * construction, and making room may move the bytes or grow the array, so index checks depend on
 * what ran before. The closing random test mixes the operations and checks the order of the
 * indices after each step.
 */
#include "core/buffer/StalwynByteBuffer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace stalwyn {
namespace {

using Bytes = std::vector<uint8_t>;
using Code = ByteBufferException::ErrorEnum;

// Copies from the read index up to, but not including, the write index. It looks at the array
// directly and moves neither index, so a test can call it between operations without disturbing
// them.
Bytes Unread(const StalwynByteBuffer& buffer) {
    const auto& array = *buffer.Buffer();
    return Bytes(array.begin() + buffer.ReadIndex(), array.begin() + buffer.WriteIndex());
}

// The wrapped buffer starts full: read index 0, write index at the end of the array, and no tail
// room. That is why committing even one more byte to it is refused in the error table.
StalwynByteBuffer Wrap(Bytes bytes) {
    return StalwynByteBuffer(std::make_shared<Bytes>(std::move(bytes)));
}

// Runs op and gives the code it raised, or nothing.
std::optional<Code> CodeOf(const std::function<void()>& op) {
    // Only the buffer's own exception becomes a code. Any other exception passes through and fails
    // the calling test.
    try {
        op();
    } catch (const ByteBufferException& e) {
        return e.Error();
    }
    return std::nullopt;
}

// --- varints -----------------------------------------------------------------------------------

struct VarintCase {
    uint32_t value;
    // Seven bits to a byte, lowest first, with the top bit set when another byte follows. For 300
    // the low seven bits are 0x2C, stored as 0xAC, and the remaining 300 >> 7 = 2 is stored as
    // 0x02.
    Bytes encoded;
};

void PrintTo(const VarintCase& c, std::ostream* os) {
    *os << c.value;
}

class VarintBoundaries : public ::testing::TestWithParam<VarintCase> {};

TEST_P(VarintBoundaries, EncodesDecodesAndPrependsWithTheSameBytes) {
    const auto& [value, encoded] = GetParam();

    // There is no room behind the mark at first, so the write has to make it. The head room does
    // not show in the result, since only unread bytes are compared.
    StalwynByteBuffer written(0, StalwynByteBuffer::CHEAPPREPEND);
    written.WriteCompactUInt32(value);
    EXPECT_EQ(Unread(written), encoded);

    auto read = Wrap(encoded);
    int32_t count = 0;
    EXPECT_EQ(read.TryReadCompactUInt32(count, 0), value);
    EXPECT_EQ(count, static_cast<int32_t>(encoded.size()));
    EXPECT_EQ(read.Length(), static_cast<int32_t>(encoded.size())) << "peeking consumed";
    EXPECT_EQ(read.ReadCompactUInt32(), value);
    EXPECT_EQ(read.Length(), 0);

    auto lengthRead = Wrap(encoded);
    // Unlike the peek above, this method consumes the bytes it decodes, as the length of 0 below
    // shows. It therefore gets a buffer of its own.
    EXPECT_EQ(lengthRead.TryReadUncompact_Uint32(count, 0), value);
    EXPECT_EQ(count, static_cast<int32_t>(encoded.size()));
    EXPECT_EQ(lengthRead.Length(), 0);

    StalwynByteBuffer prepended(4, StalwynByteBuffer::CHEAPPREPEND);
    // A byte that is already unread must end up directly behind the prepended varint, which shows
    // that prepending leaves existing data whole.
    prepended.WriteByte(0xAB);
    prepended.PrependCompactUInt32(value);
    Bytes expected = encoded;
    expected.push_back(0xAB);
    EXPECT_EQ(Unread(prepended), expected);
}

// The values sit on both sides of each change in length: 127 is the last to fit one byte and 128
// the first to need two. Four bytes carry 28 bits, so the fifth holds only the top four bits of a
// 32-bit value, and the largest encoding ends in 0x0F.
INSTANTIATE_TEST_SUITE_P(
    EveryLength, VarintBoundaries,
    ::testing::Values(VarintCase{0, {0x00}}, VarintCase{1, {0x01}}, VarintCase{127, {0x7F}},
                      VarintCase{128, {0x80, 0x01}}, VarintCase{300, {0xAC, 0x02}},
                      VarintCase{16383, {0xFF, 0x7F}}, VarintCase{16384, {0x80, 0x80, 0x01}},
                      VarintCase{2097151, {0xFF, 0xFF, 0x7F}},
                      VarintCase{2097152, {0x80, 0x80, 0x80, 0x01}},
                      VarintCase{268435455, {0xFF, 0xFF, 0xFF, 0x7F}},
                      VarintCase{268435456, {0x80, 0x80, 0x80, 0x80, 0x01}},
                      VarintCase{4294967295u, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}));

// A value v that is zero or positive becomes 2v, and a negative one becomes -2v - 1, so -2 is sent
// as 3. Small magnitudes of either sign thus stay short, and the lowest int32_t takes the highest
// unsigned value.
TEST(StalwynByteBufferZigZag, MapsSignedValuesToSmallVarints) {
    const std::vector<std::pair<int32_t, uint32_t>> cases = {
        {0, 0},
        {-1, 1},
        {1, 2},
        {-2, 3},
        {2, 4},
        {std::numeric_limits<int32_t>::max(), 4294967294u},
        {std::numeric_limits<int32_t>::min(), 4294967295u},
    };
    for (const auto& [value, zigzag] : cases) {
        StalwynByteBuffer buffer(0, 0);
        buffer.WriteCompactInt32(value);
        int32_t count = 0;
        // The unsigned peek shows the mapped number as it is stored, and the signed peek undoes
        // the mapping. Neither consumes, so the read after them still finds the value.
        EXPECT_EQ(buffer.TryReadCompactUInt32(count, 0), zigzag) << value;
        EXPECT_EQ(buffer.TryReadCompactInt32(count), value);
        EXPECT_EQ(buffer.ReadCompactInt32(), value);

        // With no head room and no capacity, the prepend has to make its own space first.
        StalwynByteBuffer prepended(0, 0);
        prepended.PrependCompactInt32(value);
        EXPECT_EQ(prepended.ReadCompactInt32(), value);
    }
}

// Many varints read in one go give what one read after another gives, also where the input ends
// short or malformed, and a failed bulk read consumes nothing.
TEST(StalwynByteBufferVarints, ABulkReadMatchesOneReadAfterAnother) {
    // A fixed seed gives the same numbers in each run, so a failing round, named by the scoped
    // trace, can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        StalwynByteBuffer source(64, 0);
        const int values = 1 + static_cast<int>(random() % 12);
        // Shifting by 0 to 31 bits spreads the values over all encoded lengths. Unshifted 32-bit
        // numbers would nearly all take five bytes.
        for (int i = 0; i < values; ++i) source.WriteCompactUInt32(random() >> (random() % 32));
        // The cut below removes at most three bytes and leaves at least one: with 2 bytes the
        // remainder is taken modulo 2, so 0 or 1 is removed.
        Bytes bytes = Unread(source);
        // Cut short, or spoil the last bytes, every other round.
        if (round % 2 == 1) bytes.resize(bytes.size() - random() % std::min<size_t>(bytes.size(), 4));
        // Setting bit 4 puts a fifth byte above 15, more than a 32-bit value can hold. On an
        // earlier byte it gives another value or, with the top bit set, an unfinished varint.
        if (round % 3 == 2 && !bytes.empty()) bytes.back() = static_cast<uint8_t>(random() | 0x10);

        auto single = Wrap(bytes);
        std::vector<uint32_t> expected;
        std::optional<Code> singleError;
        // Reading stops at the first error, so the code kept is the one the bulk read must raise
        // for the same bytes.
        for (int i = 0; i < values && !singleError; ++i) {
            singleError = CodeOf([&] { expected.push_back(single.ReadCompactUInt32()); });
        }
        auto bulk = Wrap(bytes);
        std::vector<uint32_t> got(static_cast<size_t>(values));
        // Both sides are optional: when the single reads raised nothing, the bulk read must raise
        // nothing either.
        EXPECT_EQ(CodeOf([&] { bulk.ReadCompactUInt32s(got); }), singleError);
        if (singleError) {
            EXPECT_EQ(bulk.Length(), static_cast<int32_t>(bytes.size())) << "nothing consumed";
        } else {
            EXPECT_EQ(got, expected);
            // Comparing indices, not just the length, also covers the return to the mark once
            // everything is consumed.
            EXPECT_EQ(bulk.ReadIndex(), single.ReadIndex());
            EXPECT_EQ(bulk.WriteIndex(), single.WriteIndex());
        }
    }
}

// A read takes a different route depending on how many bytes are unread behind the value, so
// every encoded length is read with 0 to 6 bytes after it: each gives its value, leaves exactly
// the trailing bytes, and a read that empties the buffer puts both indices back at the mark. Cut
// short or with an overlong fifth byte, each raises its code and consumes nothing.
TEST(StalwynByteBufferVarints, EveryLengthReadsTheSameWhereverTheEndOfTheBytesFalls) {
    const std::vector<std::pair<uint32_t, Bytes>> values = {
        {0x05, {0x05}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const auto& [value, encoded] : values) {
        for (size_t trailing = 0; trailing <= 6; ++trailing) {
            Bytes bytes = encoded;
            // The trailing bytes are complete one-byte varints, so a read that ran on into them
            // would still decode without an error; the remaining length is what would show it.
            bytes.insert(bytes.end(), trailing, 0x01);
            // A mark of 3 makes the return to the mark distinguishable from a return to index 0.
            StalwynByteBuffer buffer(16, 3);
            buffer.WriteBytes(bytes);
            EXPECT_EQ(buffer.ReadCompactUInt32(), value) << value << " + " << trailing;
            EXPECT_EQ(buffer.Length(), static_cast<int32_t>(trailing)) << value << " + " << trailing;
            if (trailing == 0) {
                EXPECT_EQ(buffer.ReadIndex(), 3) << value;
                EXPECT_EQ(buffer.WriteIndex(), 3) << value;
            }
        }
        // A cut always ends on a byte whose top bit announces another one. One-byte values have no
        // such cut, and the loop skips them.
        for (size_t cut = 1; cut < encoded.size(); ++cut) {
            auto buffer = Wrap(Bytes(encoded.begin(), encoded.begin() + cut));
            EXPECT_EQ(CodeOf([&] { buffer.ReadCompactUInt32(); }), Code::TruncatedMessage)
                << value << " cut to " << cut;
            EXPECT_EQ(buffer.Length(), static_cast<int32_t>(cut));
        }
    }
    for (size_t trailing = 0; trailing <= 6; ++trailing) {
        // The fifth byte is shifted by 28, so its bit 4 would become bit 32, one beyond the
        // highest bit of the result. With bytes behind it, this must still be reported as
        // malformed rather than decoded.
        Bytes bytes = {0x80, 0x80, 0x80, 0x80, 0x10};
        bytes.insert(bytes.end(), trailing, 0x01);
        auto buffer = Wrap(bytes);
        EXPECT_EQ(CodeOf([&] { buffer.ReadCompactUInt32(); }), Code::MalformedVarint) << trailing;
        EXPECT_EQ(buffer.Length(), static_cast<int32_t>(bytes.size()));
    }
}

// --- error inputs ------------------------------------------------------------------------------

struct ErrorCase {
    const char* name;
    Bytes input;
    std::function<void(StalwynByteBuffer&)> op;
    Code code;
    int32_t unreadAfter;  // what is left after the failure
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ErrorInputs : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorInputs, RaiseTheirCode) {
    const auto& param = GetParam();
    auto buffer = Wrap(param.input);
    // An operation that raises nothing gives an empty optional, which equals no code, so a missing
    // error fails here too.
    EXPECT_EQ(CodeOf([&] { param.op(buffer); }), param.code);
    EXPECT_EQ(buffer.Length(), param.unreadAfter);
}

// The peeks need somewhere to store their count and the lambdas in the table capture nothing, so
// this lives at namespace scope. No test looks at its value.
int32_t g_count = 0;

// A failed operation normally leaves the unread bytes as they were, so the last number usually
// equals the input size. TryReadUncompact_Uint32 is the exception: when the bytes run out at
// offset 0 it has already consumed them and 0 remain, while offset 2 on two bytes is refused with
// both still unread. The index moves are bounded on both sides: the read index by the start of the
// array and the write index, the write index by the read index and the end of the array.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorInputs,
    ::testing::Values(
        ErrorCase{"FifthByteAbove15",
                  {0xFF, 0xFF, 0xFF, 0xFF, 0x10},
                  [](auto& b) { b.ReadCompactUInt32(); },
                  Code::MalformedVarint,
                  5},
        ErrorCase{"SignedFifthByteAbove15",
                  {0xFF, 0xFF, 0xFF, 0xFF, 0x10},
                  [](auto& b) { b.ReadCompactInt32(); },
                  Code::MalformedVarint,
                  5},
        ErrorCase{"VarintCutShort",
                  {0xFF, 0xFF},
                  [](auto& b) { b.ReadCompactUInt32(); },
                  Code::TruncatedMessage,
                  2},
        ErrorCase{"PeekPastTheEnd",
                  {0x01, 0x01},
                  [](auto& b) { b.TryReadCompactUInt32(g_count, 2); },
                  Code::TruncatedMessage,
                  2},
        ErrorCase{"PeekBeforeTheStart",
                  {0x01},
                  [](auto& b) { b.TryReadCompactUInt32(g_count, -1); },
                  Code::NegativeSize,
                  1},
        ErrorCase{"LengthFifthByteContinues",
                  {0xFF, 0xFF, 0xFF, 0xFF, 0x8F},
                  [](auto& b) { b.TryReadUncompact_Uint32(g_count, 0); },
                  Code::TruncatedMessage,
                  0},
        ErrorCase{"LengthShorterThanOffset",
                  {0x01, 0x02},
                  [](auto& b) { b.TryReadUncompact_Uint32(g_count, 2); },
                  Code::TruncatedMessage,
                  2},
        ErrorCase{"LengthCutShortKeepsWhatItRead",
                  {0x80, 0x80},
                  [](auto& b) { b.TryReadUncompact_Uint32(g_count, 0); },
                  Code::TruncatedMessage,
                  0},
        ErrorCase{"ByteOfNothing", {}, [](auto& b) { b.ReadByte(); }, Code::TruncatedMessage, 0},
        ErrorCase{
            "UInt16OfOne", {0x01}, [](auto& b) { b.ReadUInt16(); }, Code::TruncatedMessage, 1},
        ErrorCase{
            "Int32OfThree", {1, 2, 3}, [](auto& b) { b.ReadInt32(); }, Code::TruncatedMessage, 3},
        ErrorCase{"UInt64OfSeven",
                  {1, 2, 3, 4, 5, 6, 7},
                  [](auto& b) { b.ReadUInt64(); },
                  Code::TruncatedMessage,
                  7},
        ErrorCase{"StringLongerThanInput",
                  {'a', 'b'},
                  [](auto& b) { b.ReadString(3); },
                  Code::TruncatedMessage,
                  2},
        ErrorCase{"StringOfNegativeLength",
                  {'a'},
                  [](auto& b) { b.ReadString(-1); },
                  Code::NegativeSize,
                  1},
        ErrorCase{"BlockOfNegativeSize",
                  {1},
                  [](auto& b) { b.ReadByteBuffer(-1, 0); },
                  Code::NegativeSize,
                  1},
        ErrorCase{"BlockLongerThanInput",
                  {1},
                  [](auto& b) { b.ReadByteBuffer(2, 0); },
                  Code::TruncatedMessage,
                  1},
        ErrorCase{"ConsumeMoreThanUnread",
                  {1, 2},
                  [](auto& b) { b.MoveReadIndex(3); },
                  Code::IndexExceeded,
                  2},
        ErrorCase{"ReadIndexBeforeTheArray",
                  {1, 2},
                  [](auto& b) { b.MoveReadIndex(-1); },
                  Code::NegativeSize,
                  2},
        ErrorCase{"CommitPastTheArray",
                  {1, 2},
                  [](auto& b) { b.MoveWriteIndex(1); },
                  Code::IndexExceeded,
                  2},
        ErrorCase{"WriteIndexBeforeReadIndex",
                  {1, 2},
                  [](auto& b) { b.MoveWriteIndex(-3); },
                  Code::NegativeSize,
                  2},
        ErrorCase{
            "NegativeTailSpace", {1}, [](auto& b) { b.TailSpace(-1); }, Code::NegativeSize, 1},
        ErrorCase{
            "NegativeHeadSpace", {1}, [](auto& b) { b.HeadSpace(-1); }, Code::NegativeSize, 1},
        ErrorCase{"TailSpaceBeyondAnyArray",
                  {1},
                  [](auto& b) { b.TailSpace(std::numeric_limits<int32_t>::max()); },
                  Code::SizeLimitExceeded,
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StalwynByteBufferErrors, NegativeSizesAtConstructionAreRefused) {
    EXPECT_EQ(CodeOf([] { StalwynByteBuffer(-1, 0); }), Code::NegativeSize);
    EXPECT_EQ(CodeOf([] { StalwynByteBuffer(0, -1); }), Code::NegativeSize);
    // Each size is valid alone, but their sum is one more than an int32_t can hold.
    EXPECT_EQ(CodeOf([] { StalwynByteBuffer(std::numeric_limits<int32_t>::max(), 1); }),
              Code::SizeLimitExceeded);
}

TEST(StalwynByteBufferErrors, AStepBackWithinTheArrayRereadsBytes) {
    auto buffer = Wrap({1, 2, 3});
    EXPECT_EQ(buffer.ReadByte(), 1);
    // Consumed bytes stay in the array, so the read index can go back from 1 to 0 and deliver the
    // same byte again. This works only while unread bytes remain, since consuming the last one
    // resets both indices.
    buffer.MoveReadIndex(-1);
    EXPECT_EQ(buffer.ReadByte(), 1);
    // Moving the write index back drops the last byte: 3 is no longer unread, and only 2 is left.
    buffer.MoveWriteIndex(-1);
    EXPECT_EQ(Unread(buffer), (Bytes{2}));
}

// --- byte orders (wire contract) ---------------------------------------------------------------

TEST(StalwynByteBufferByteOrder, WritesAreMixedAndReadsBigEndian) {
    struct Case {
        const char* name;
        std::function<void(StalwynByteBuffer&)> write;
        Bytes bytes;
    };
    // WriteUInt16, WriteInt16 and WriteUInt32 put the low byte first; WriteUInt32B, WriteInt32 and
    // both 64-bit writes put the high byte first. As 16 bits, -2 is 0xFFFE and so goes out as FE
    // FF, while the 32-bit -2 ends in FE. Changing any of these orders changes the bytes the other
    // end receives.
    const std::vector<Case> writes = {
        {"WriteUInt16", [](auto& b) { b.WriteUInt16(0x1234); }, {0x34, 0x12}},
        {"WriteInt16", [](auto& b) { b.WriteInt16(-2); }, {0xFE, 0xFF}},
        {"WriteUInt32", [](auto& b) { b.WriteUInt32(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
        {"WriteUInt32B", [](auto& b) { b.WriteUInt32B(0x12345678); }, {0x12, 0x34, 0x56, 0x78}},
        {"WriteInt32", [](auto& b) { b.WriteInt32(-2); }, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"WriteUInt64",
         [](auto& b) { b.WriteUInt64(0x0102030405060708ull); },
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"WriteInt64",
         [](auto& b) { b.WriteInt64(-2); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}},
        {"WriteByte", [](auto& b) { b.WriteByte(0x9C); }, {0x9C}},
    };
    for (const auto& c : writes) {
        StalwynByteBuffer buffer(0, StalwynByteBuffer::CHEAPPREPEND);
        c.write(buffer);
        EXPECT_EQ(Unread(buffer), c.bytes) << c.name;
    }

    // The reads put the high byte first for each width, signed or not. These two bytes are what
    // WriteUInt16 produces for 0x1234, and they come back as 0x3412.
    EXPECT_EQ(Wrap({0x34, 0x12}).ReadUInt16(), 0x3412);
    EXPECT_EQ(Wrap({0xFF, 0xFE}).ReadInt16(), -2);
    EXPECT_EQ(Wrap({0x12, 0x34, 0x56, 0x78}).ReadUInt32(), 0x12345678u);
    EXPECT_EQ(Wrap({0xFF, 0xFF, 0xFF, 0xFE}).ReadInt32(), -2);
    EXPECT_EQ(Wrap({1, 2, 3, 4, 5, 6, 7, 8}).ReadUInt64(), 0x0102030405060708ull);
    EXPECT_EQ(Wrap({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}).ReadInt64(), -2);
}

TEST(StalwynByteBufferByteOrder, LittleEndianWritesComeBackSwapped) {
    StalwynByteBuffer buffer(0, 0);
    buffer.WriteUInt16(0x1234);
    buffer.WriteUInt32(0x12345678);
    buffer.WriteInt32(0x12345678);
    buffer.WriteInt64(0x0102030405060708ll);
    // A write and the read of the same name are not always inverses. The first two values return
    // with their bytes swapped and the signed ones unchanged; a uint32_t meant for ReadUInt32 has
    // to be written with WriteUInt32B.
    EXPECT_EQ(buffer.ReadUInt16(), 0x3412);
    EXPECT_EQ(buffer.ReadUInt32(), 0x78563412u);
    EXPECT_EQ(buffer.ReadInt32(), 0x12345678);
    EXPECT_EQ(buffer.ReadInt64(), 0x0102030405060708ll);
}

// --- growth ------------------------------------------------------------------------------------

TEST(StalwynByteBufferGrowth, GrowsInWholeStepsOnTopOfTheOldCapacity) {
    StalwynByteBuffer buffer(4096, 0);
    // Commits 4000 bytes without storing any, which leaves 96 bytes of tail room.
    buffer.MoveWriteIndex(4000);
    buffer.TailSpace(5000);
    // The request of 5000 rounds up to five steps of 1024, which is 5120, and 4096 + 5120 = 9216.
    EXPECT_EQ(buffer.Capacity(), 9216);
    EXPECT_EQ(buffer.ReadIndex(), 0);
    EXPECT_EQ(buffer.WriteIndex(), 4000);
}

TEST(StalwynByteBufferGrowth, CompactsBeforeItGrows) {
    StalwynByteBuffer buffer(100, 10);
    for (int i = 0; i < 100; ++i) buffer.WriteByte(static_cast<uint8_t>(i));
    buffer.MoveReadIndex(60);  // 40 unread at 70..110, tail room 0
    buffer.TailSpace(50);      // 60 bytes behind the mark: enough without growing
    EXPECT_EQ(buffer.Capacity(), 110);
    EXPECT_EQ(buffer.ReadIndex(), 10);
    // The 40 unread bytes slid from 70 down to the mark at 10, so they now end at 50 and the first
    // of them is still 60.
    EXPECT_EQ(buffer.WriteIndex(), 50);
    EXPECT_EQ(buffer.ReadByte(), 60);

    buffer.TailSpace(61);  // 39 unread: 110 - 10 - 39 = 61 fits exactly
    EXPECT_EQ(buffer.Capacity(), 110);
    // One byte more than moving can provide, so the array grows by a single step, and the unread
    // bytes again start at the mark.
    buffer.TailSpace(62);
    EXPECT_EQ(buffer.Capacity(), 110 + 1024);
    EXPECT_EQ(buffer.ReadIndex(), 10);
    EXPECT_EQ(buffer.ReadByte(), 61);
}

TEST(StalwynByteBufferGrowth, HeadSpaceMovesOrGrows) {
    StalwynByteBuffer moved(20, 2);
    moved.WriteBytes(Bytes{1, 2, 3});
    moved.HeadSpace(8);  // 22 - 3 >= 8: moved within the array
    EXPECT_EQ(moved.Capacity(), 22);
    // The read index lands on the requested head room of 8, not on the mark of 2 that TailSpace
    // would return to.
    EXPECT_EQ(moved.ReadIndex(), 8);
    EXPECT_EQ(Unread(moved), (Bytes{1, 2, 3}));

    StalwynByteBuffer grown(4, 2);
    grown.WriteBytes(Bytes{1, 2, 3, 4});
    grown.HeadSpace(5);  // 6 - 4 < 5: 6 + 0 + 1024
    EXPECT_EQ(grown.Capacity(), 1030);
    EXPECT_EQ(grown.ReadIndex(), 5);
    EXPECT_EQ(Unread(grown), (Bytes{1, 2, 3, 4}));

    StalwynByteBuffer enough(4, 6);
    // Six bytes already lie before the read index, more than the three asked for, so nothing
    // moves.
    enough.HeadSpace(3);
    EXPECT_EQ(enough.ReadIndex(), 6);
}

TEST(StalwynByteBufferGrowth, GrowingAfterAPrependMakesRoomForTheWholeRequest) {
    StalwynByteBuffer buffer(1014, 10);    // capacity 1024
    buffer.WriteBytes(Bytes(1014, 0x11));  // unread 10..1024, no tail room
    buffer.PrependCompactUInt32(1014);     // 2 bytes at 8..10, inside the head room
    ASSERT_EQ(buffer.ReadIndex(), 8);
    ASSERT_EQ(buffer.Length(), 1016);
    // The plain step gives 1024 + 2048 = 3072 bytes, one short of mark + unread + request.
    buffer.TailSpace(2047);
    // The unread bytes began at 8, below the mark, so moving them to 10 takes two bytes that the
    // rounded request does not cover: 10 + 1016 + 2047 = 3073. The test leaves the exact capacity
    // open as long as it suffices and remains a multiple of 1024.
    EXPECT_GE(buffer.Capacity(), 10 + 1016 + 2047);
    EXPECT_EQ(buffer.Capacity() % 1024, 0);
    EXPECT_EQ(buffer.ReadIndex(), 10);
    EXPECT_GE(buffer.Capacity() - buffer.WriteIndex(), 2047);

    // Uses up all the requested room and then reads from the front, which shows that the prepended
    // length moved together with its payload.
    buffer.WriteBytes(Bytes(2047, 0x22));
    EXPECT_EQ(buffer.ReadCompactUInt32(), 1014u);
    EXPECT_EQ(buffer.Length(), 1014 + 2047);
    EXPECT_EQ(buffer.ReadByte(), 0x11);
}

TEST(StalwynByteBufferGrowth, ConsumingEverythingReturnsToTheMark) {
    StalwynByteBuffer buffer(16, 6);
    buffer.WriteBytes(Bytes{1, 2, 3, 4});
    buffer.ReadByte();
    // The reset does not depend on how the last byte is consumed: here an index move takes it, and
    // further down a fixed-width read does.
    buffer.MoveReadIndex(buffer.Length());
    EXPECT_EQ(buffer.ReadIndex(), 6);
    EXPECT_EQ(buffer.WriteIndex(), 6);

    buffer.WriteUInt16(7);
    buffer.ReadUInt16();
    EXPECT_EQ(buffer.ReadIndex(), 6);
    EXPECT_EQ(buffer.WriteIndex(), 6);
}

// --- texts, blocks, sharing ---------------------------------------------------------------------

TEST(StalwynByteBufferText, ReadsUtf8AndReplacesIllFormedSequences) {
    struct Case {
        Bytes bytes;
        std::string text;
    };
    // Each EF BF BD is one U+FFFD. A byte that cannot start or continue a valid sequence gets its
    // own replacement, so the surrogate ED A0 80 gives three. E4 BD is a correct beginning that
    // merely lacks its end, so the two bytes share one. After F4 a 90 would exceed U+10FFFF, hence
    // four replacements behind the "a".
    const std::vector<Case> cases = {
        {{}, ""},
        {{'h', 'i'}, "hi"},
        {{0xE4, 0xBD, 0xA0, 0xE5, 0xA5, 0xBD}, "你好"},
        {{0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"},
        {{0xFF}, "\xEF\xBF\xBD"},
        {{0xC0, 0x80}, "\xEF\xBF\xBD\xEF\xBF\xBD"},                    // overlong
        {{0xED, 0xA0, 0x80}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {{0xE4, 0xBD, 'x'}, "\xEF\xBF\xBDx"},                          // cut short, one replacement
        {{'a', 0xF4, 0x90, 0x80, 0x80}, "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {{0xE4, 0xBD}, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        auto buffer = Wrap(c.bytes);
        // The length counts bytes, not characters: the two Chinese characters need 6.
        EXPECT_EQ(buffer.ReadString(static_cast<int32_t>(c.bytes.size())), c.text);
        EXPECT_EQ(buffer.Length(), 0);
    }
}

TEST(StalwynByteBufferText, EmptyStringConsumesNothingAndWritesAreRawUtf8) {
    auto buffer = Wrap({'a'});
    EXPECT_EQ(buffer.ReadString(0), "");
    EXPECT_EQ(buffer.Length(), 1);

    StalwynByteBuffer written(0, 0);
    written.WriteString("你");
    // The write adds neither a length nor a terminator, so a reader has to learn the size some
    // other way.
    EXPECT_EQ(Unread(written), (Bytes{0xE4, 0xBD, 0xA0}));
}

TEST(StalwynByteBufferBlocks, CopiesOutAndInWithoutTouchingTheSource) {
    auto source = Wrap({1, 2, 3, 4});
    // The second argument becomes the mark of the new buffer, so its capacity is 5 + 3 = 8. The
    // bytes are consumed from the source and copied into the block.
    StalwynByteBuffer block = source.ReadByteBuffer(3, 5);
    EXPECT_EQ(block.ReadIndex(), 5);
    EXPECT_EQ(block.Capacity(), 8);
    EXPECT_EQ(Unread(block), (Bytes{1, 2, 3}));
    EXPECT_EQ(Unread(source), (Bytes{4}));

    StalwynByteBuffer target(0, 0);
    target.WriteByteBuffer(block);
    // An empty source adds nothing and raises nothing.
    target.WriteByteBuffer(StalwynByteBuffer(0, 0));
    EXPECT_EQ(Unread(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(Unread(block), (Bytes{1, 2, 3}));

    target.WriteByteBuffer(target);  // itself: the copy is taken before room is made
    EXPECT_EQ(Unread(target), (Bytes{1, 2, 3, 1, 2, 3}));

    // The span points into the target's own array, the very storage in which room is made. The
    // first two bytes must still arrive unchanged at the end.
    target.WriteBytes(std::span<const uint8_t>(target.Buffer()->data() + target.ReadIndex(), 2));
    EXPECT_EQ(Unread(target), (Bytes{1, 2, 3, 1, 2, 3, 1, 2}));
}

TEST(StalwynByteBufferSharing, TheWrappingConstructorSharesTheCallersArray) {
    auto array = std::make_shared<Bytes>(Bytes{1, 2, 3});
    StalwynByteBuffer buffer(array);
    EXPECT_EQ(buffer.ReadIndex(), 0);
    EXPECT_EQ(buffer.WriteIndex(), 3);
    EXPECT_EQ(buffer.Buffer().get(), array.get());
    (*buffer.Buffer())[0] = 9;
    EXPECT_EQ((*array)[0], 9);
    // With the read index at 0, the write index can go back all the way, which turns the three
    // bytes into tail room.
    buffer.MoveWriteIndex(-3);
    buffer.WriteByte(7);  // room exists: written into the caller's array
    EXPECT_EQ((*array)[0], 7);
}

// --- hostile input -----------------------------------------------------------------------------

// Every reader over random bytes, with random (often hostile) arguments, under the sanitizers of
// the dev build: no call may crash, read outside the array or break the index invariant, and a
// failing call leaves the buffer unchanged (TryReadUncompact_Uint32 may have consumed bytes).
TEST(StalwynByteBufferHostileInput, RandomBytesNeverEscapeTheArray) {
    // The seed is fixed, so a failing run repeats with the same standard library. The results of
    // uniform_int_distribution are not laid down by the standard and may differ between libraries.
    std::mt19937 rng(20240611u);
    auto pick = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
    };
    // Half of the results are ordinary values from 0 to 40. The others are negative or lie within
    // 8 of an int32_t limit, where adding an index or a length to them can leave the range of the
    // type.
    auto argument = [&]() -> int32_t {
        switch (pick(0, 5)) {
            case 0:
                return -pick(1, 1 << 20);
            case 1:
                return std::numeric_limits<int32_t>::max() - pick(0, 8);
            case 2:
                return std::numeric_limits<int32_t>::min() + pick(0, 8);
            default:
                return pick(0, 40);
        }
    };

    for (int round = 0; round < 3000; ++round) {
        Bytes input(static_cast<size_t>(pick(0, 48)));
        for (auto& b : input) {
            // A quarter of the bytes are forced to have the top bit set, on top of those that get
            // it by chance, which makes long varints and ill-formed text more frequent.
            b = static_cast<uint8_t>(pick(0, 3) == 0 ? pick(0x80, 0xFF) : pick(0, 0xFF));
        }
        // Half of the rounds start from a full array without tail room, the others from an empty
        // buffer with a little room and a mark between 0 and 12.
        StalwynByteBuffer buffer =
            pick(0, 1) == 0 ? Wrap(input) : StalwynByteBuffer(pick(0, 8), pick(0, 12));
        // Gives the constructed buffers the same input through a write, which may already have to
        // grow them. A wrapped empty input also comes here and stays empty.
        if (buffer.Length() == 0) buffer.WriteBytes(input);
        // Some rounds begin with a prepended value, which can leave the read index below the mark,
        // a state that later moves and growth must handle.
        if (pick(0, 3) == 0) buffer.PrependCompactUInt32(static_cast<uint32_t>(pick(0, 1 << 30)));

        for (int step = 0; step < 40; ++step) {
            const int32_t readBefore = buffer.ReadIndex();
            const int32_t writeBefore = buffer.WriteIndex();
            const Bytes unreadBefore = Unread(buffer);
            // The range must match the switch: 0 to 23 have their own case and 24 falls to the
            // default. A new case needs a wider range here, or it is never reached.
            const int op = pick(0, 24);
            int32_t count = 0;
            bool consumesOnFailure = false;
            try {
                switch (op) {
                    case 0:
                        buffer.ReadByte();
                        break;
                    case 1:
                        buffer.ReadUInt16();
                        break;
                    case 2:
                        buffer.ReadInt16();
                        break;
                    case 3:
                        buffer.ReadUInt32();
                        break;
                    case 4:
                        buffer.ReadInt32();
                        break;
                    case 5:
                        buffer.ReadUInt64();
                        break;
                    case 6:
                        buffer.ReadInt64();
                        break;
                    case 7:
                        buffer.ReadCompactUInt32();
                        break;
                    case 8:
                        buffer.ReadCompactInt32();
                        break;
                    case 9:
                        buffer.ReadString(argument());
                        break;
                    case 10:
                        buffer.ReadByteBuffer(argument(), pick(0, 64));
                        break;
                    case 11:
                        buffer.TryReadCompactUInt32(count, argument());
                        break;
                    case 12:
                        buffer.TryReadCompactInt32(count);
                        break;
                    case 13:
                        // Set before the call, because the handler below runs only when the call
                        // has already thrown.
                        consumesOnFailure = true;
                        buffer.TryReadUncompact_Uint32(count, argument());
                        break;
                    case 14:
                        buffer.MoveReadIndex(argument());
                        break;
                    case 15:
                        buffer.MoveWriteIndex(argument());
                        break;
                    case 16:
                        // Requests up to 3000 cross several growth steps, while the alternative
                        // also produces negative and enormous ones.
                        buffer.TailSpace(pick(0, 1) ? pick(0, 3000) : argument());
                        break;
                    case 17:
                        buffer.HeadSpace(pick(0, 1) ? pick(0, 3000) : argument());
                        break;
                    case 18:
                        buffer.PrependCompactUInt32(static_cast<uint32_t>(rng()));
                        break;
                    case 19:
                        buffer.PrependCompactInt32(static_cast<int32_t>(rng()));
                        break;
                    case 20:
                        buffer.WriteCompactUInt32(static_cast<uint32_t>(rng()));
                        break;
                    case 21:
                        buffer.WriteUInt64(rng());
                        break;
                    case 22:
                        buffer.WriteBytes(input);
                        break;
                    case 23:
                        // Source and target are the same object, so each success doubles the
                        // unread bytes.
                        buffer.WriteByteBuffer(buffer);
                        break;
                    default: {
                        StalwynByteBuffer other = Wrap(input);
                        // Here the buffer under test is the source, and the growth happens in the
                        // other one.
                        other.WriteByteBuffer(buffer);
                        break;
                    }
                }
            } catch (const ByteBufferException&) {
                if (!consumesOnFailure) {
                    // Indices and contents are both compared, since a failed call could move the
                    // bytes and still restore the indices, or the reverse.
                    ASSERT_EQ(buffer.ReadIndex(), readBefore) << "op " << op;
                    ASSERT_EQ(buffer.WriteIndex(), writeBefore) << "op " << op;
                    ASSERT_EQ(Unread(buffer), unreadBefore) << "op " << op;
                }
            }
            // Checked after each step, whether the call succeeded or threw, so a broken index is
            // caught at the operation that caused it and not at a later read.
            ASSERT_LE(0, buffer.ReadIndex());
            ASSERT_LE(buffer.ReadIndex(), buffer.WriteIndex());
            ASSERT_LE(buffer.WriteIndex(), buffer.Capacity());
            // Self-writes can double the contents again and again. Consuming everything once the
            // capacity passes 65536 keeps the copies taken at each step small.
            if (buffer.Capacity() > (1 << 16)) buffer.MoveReadIndex(buffer.Length());
        }
    }
}

}  // namespace
}  // namespace stalwyn
