/*
 * Checks the frame codec in both directions: the writer against literal bytes, the reader by the
 * callbacks it raises. A frame opens with a four-byte big-endian length L that counts itself, then
 * a type byte; type 1 carries text, and other types carry a four-byte id before the payload.
 * Recorder turns callbacks into strings and FeedInPieces closes the list with "failed" if the
 * reader gave up, so a whole run compares as one list. Fixed tables pin the edge cases, and the
 * random test holds the reader to ReferenceDecode under three ways of splitting one stream.
 */
#include "net/connection/FrameReader.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/connection/FrameWriter.h"
#include "net/NetTestSupport.h"

namespace stalwyn::test {
namespace {

// One raised frame, or the failure, as comparable text.
struct Recorder : FrameReader::Handler {
    std::vector<std::string> events;
    void OnText(std::string_view utf8) override { events.push_back("text:" + std::string(utf8)); }
    void OnProtocol(int32_t id, std::span<const uint8_t> payload) override {
        events.push_back("proto:" + std::to_string(id) + ":" +
                         std::string(payload.begin(), payload.end()));
    }
};

// The cuts are absolute offsets, ascending and no larger than the stream; a cut below the previous
// one would wrap the unsigned cut - at. Cuts {2, 6} on 11 bytes give reads of 2, 4 and 5 bytes.
std::vector<std::string> FeedInPieces(const Bytes& stream, const std::vector<size_t>& cuts,
                                      uint32_t cap = FrameReader::kDefaultMaxFrameLength) {
    FrameReader reader(cap);
    Recorder recorder;
    size_t at = 0;
    for (size_t cut : cuts) {
        reader.Feed(std::span<const uint8_t>(stream.data() + at, cut - at), recorder);
        at = cut;
    }
    // The tail is fed even after a failure or when nothing is left. An event raised after the
    // failure would therefore stand before "failed" in the list and break the comparison.
    reader.Feed(std::span<const uint8_t>(stream.data() + at, stream.size() - at), recorder);
    if (reader.failed()) recorder.events.push_back("failed");
    return recorder.events;
}

std::vector<std::string> FeedAtOnce(const Bytes& stream,
                                    uint32_t cap = FrameReader::kDefaultMaxFrameLength) {
    return FeedInPieces(stream, {}, cap);
}

// --- writing ---------------------------------------------------------------------------------

struct WriteCase {
    const char* name;
    int32_t id;
    Bytes payload;
    Bytes frame;
};

// L covers its own four bytes: "hi" gives 4 + 1 + 2 = 7, and id 7 with no payload gives 4 + 1 + 4
// = 9. The id picks the type: 0 and -3 give text frames, which do not carry the id.
TEST(FrameWriterTest, WritesTheWireFormat) {
    const std::vector<WriteCase> cases = {
        {"text", 0, {'h', 'i'}, {0, 0, 0, 7, 1, 'h', 'i'}},
        {"id 7, empty payload", 7, {}, {0, 0, 0, 9, 2, 0, 0, 0, 7}},
        {"negative id is a text frame", -3, {0xAB}, {0, 0, 0, 6, 1, 0xAB}},
        {"large id", 0x01020304, {9}, {0, 0, 0, 10, 2, 1, 2, 3, 4, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameWriter::WriteMessage(c.id, c.payload), c.frame) << c.name;
}

// --- cutting ---------------------------------------------------------------------------------

struct CutCase {
    const char* name;
    Bytes stream;
    std::vector<size_t> cuts;
    std::vector<std::string> events;
};

TEST(FrameReaderTest, CutsFramesAcrossReads) {
    const Bytes hi = TextFrame("hi");
    const Bytes seven = ProtoFrame(7, {'a', 'b'});
    // The frame for id 7 is 11 bytes long, so cuts at 2 and 6 split first the length and then the
    // id. The "hi" frame is 7 bytes, so the cut at 8 delivers it whole plus one byte of the next
    // length.
    const std::vector<CutCase> cases = {
        {"two frames in one read", Concat({hi, seven}), {}, {"text:hi", "proto:7:ab"}},
        {"one frame over three reads", seven, {2, 6}, {"proto:7:ab"}},
        {"three bytes raise nothing", {0, 0, 0}, {}, {}},
        {"text with L = 5 is empty", {0, 0, 0, 5, 1}, {}, {"text:"}},
        {"protocol with L = 9 has no payload", {0, 0, 0, 9, 2, 0, 0, 0, 4}, {}, {"proto:4:"}},
        {"type 0 is protocol", {0, 0, 0, 10, 0, 0, 0, 0, 1, 'x'}, {}, {"proto:1:x"}},
        {"type 7 is protocol", {0, 0, 0, 10, 7, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}, {}, {"proto:-1:x"}},
        {"frame ending in a later read", Concat({hi, seven}), {8}, {"text:hi", "proto:7:ab"}},
    };
    for (const auto& c : cases) EXPECT_EQ(FeedInPieces(c.stream, c.cuts), c.events) << c.name;
}

TEST(FrameReaderTest, KeepsAnIncompleteFrameForTheNextRead) {
    FrameReader reader;
    Recorder recorder;
    const Bytes frame = TextFrame("hello");
    EXPECT_TRUE(reader.Feed(std::span<const uint8_t>(frame.data(), 3), recorder));
    EXPECT_EQ(reader.RemainingBytes(), 3u);
    EXPECT_TRUE(
        reader.Feed(std::span<const uint8_t>(frame.data() + 3, frame.size() - 3), recorder));
    EXPECT_EQ(recorder.events, std::vector<std::string>{"text:hello"});
    EXPECT_EQ(reader.RemainingBytes(), 0u);
}

struct MalformedCase {
    const char* name;
    Bytes stream;
};

TEST(FrameReaderTest, MalformedFramesEndTheStream) {
    const Bytes before = TextFrame("ok");
    const Bytes after = TextFrame("late");
    const std::vector<MalformedCase> cases = {
        {"L = 4, no type byte", {0, 0, 0, 4}},
        {"L = 2", {0, 0, 0, 2}},
        {"L = 0", {0, 0, 0, 0}},
        {"protocol body shorter than its id", {0, 0, 0, 8, 2, 0, 0, 0}},
        {"body length negative as a signed value", {0x80, 0, 0, 4}},
        {"above the frame limit", {0, 0, 0x10, 1}},
    };
    // The frame before the bad one must still be raised although both come in one read, and "late"
    // must not be. With the limit at 4096, 0x1001 is 4097 and one too many, while 0x80000004
    // exceeds it only if L is read as unsigned.
    for (const auto& c : cases) {
        EXPECT_EQ(FeedAtOnce(Concat({before, c.stream, after}), 4096),
                  (std::vector<std::string>{"text:ok", "failed"}))
            << c.name;
    }
}

TEST(FrameReaderTest, FrameAtTheLimitPassesAndOneByteMoreFails) {
    // The length and type take 5 bytes, so 59 characters give L = 64, equal to the cap, and 60
    // give 65.
    const Bytes atLimit = TextFrame(std::string(64 - 5, 'x'));
    EXPECT_EQ(FeedAtOnce(atLimit, 64).size(), 1u);
    EXPECT_EQ(FeedAtOnce(TextFrame(std::string(64 - 4, 'x')), 64),
              std::vector<std::string>{"failed"});
}

TEST(FrameReaderTest, OversizedLengthFailsBeforeTheBodyArrives) {
    FrameReader reader(1024);
    Recorder recorder;
    const Bytes header = {0, 0x10, 0, 0};  // announces 1 MiB, sends nothing more
    EXPECT_FALSE(reader.Feed(header, recorder));
    EXPECT_EQ(reader.RemainingBytes(), 0u);
    EXPECT_NE(reader.error().find("exceeds"), std::string::npos);
}

TEST(FrameReaderTest, FailsAndStopsWhenTheHandlerThrows) {
    struct Throwing : FrameReader::Handler {
        int calls = 0;
        void OnText(std::string_view) override {
            ++calls;
            throw std::runtime_error("handler");
        }
        // Counting here as well makes a frame raised after the throw show up as a second call.
        void OnProtocol(int32_t, std::span<const uint8_t>) override { ++calls; }
    } handler;
    FrameReader reader;
    const Bytes stream = Concat({TextFrame("a"), ProtoFrame(1, {})});
    EXPECT_THROW(reader.Feed(stream, handler), std::runtime_error);
    EXPECT_TRUE(reader.failed());
    // The throw leaves the reader failed for good: a valid frame is now refused through the return
    // value, without reaching the handler.
    EXPECT_FALSE(reader.Feed(ProtoFrame(2, {}), handler));
    EXPECT_EQ(handler.calls, 1);
}

// Any byte stream, cut anywhere, gives the events of decoding it in one piece, and the events of
// a plain reference decoder; nothing follows the first failure.
std::vector<std::string> ReferenceDecode(const Bytes& s, uint32_t cap) {
    std::vector<std::string> events;
    size_t pos = 0;
    while (s.size() - pos >= 4) {
        const uint32_t length = (uint32_t(s[pos]) << 24) | (uint32_t(s[pos + 1]) << 16) |
                                (uint32_t(s[pos + 2]) << 8) | s[pos + 3];
        // The range check comes before the completeness check, so a bad length fails on its four
        // bytes alone. The minimum of 9 for an id is checked only on a complete frame, so a stream
        // that ends inside a protocol frame with L = 8 gives no "failed".
        if (length < 5 || length > cap) return events.push_back("failed"), events;
        if (s.size() - pos < length) break;
        const uint8_t* body = s.data() + pos + 4;
        if (body[0] == 1) {
            // The body starts after the length field, so the frame ends at body + length - 4. For
            // L = 7 that is body + 3: one type byte and two characters.
            events.push_back("text:" + std::string(body + 1, body + length - 4));
        } else {
            if (length < 9) return events.push_back("failed"), events;
            const int32_t id = int32_t((uint32_t(body[1]) << 24) | (uint32_t(body[2]) << 16) |
                                       (uint32_t(body[3]) << 8) | body[4]);
            events.push_back("proto:" + std::to_string(id) + ":" +
                             std::string(body + 5, body + length - 4));
        }
        pos += length;
    }
    return events;
}

TEST(FrameReaderTest, RandomStreamsGiveTheSameEventsHoweverTheyAreSplit) {
    // The standard fixes the sequence of mt19937 for a given seed, so the round number in a
    // failure message identifies the same stream on the next run.
    std::mt19937 rng(20240611);
    constexpr uint32_t kCap = 300;
    auto randomByte = [&] { return static_cast<uint8_t>(rng() & 0xFF); };
    for (int round = 0; round < 2000; ++round) {
        Bytes stream;
        const int parts = 1 + int(rng() % 8);
        for (int p = 0; p < parts; ++p) {
            const int kind = int(rng() % 10);
            Bytes payload(rng() % 40);
            for (auto& b : payload) b = randomByte();
            if (kind < 4) {
                const Bytes f = TextFrame(std::string(payload.begin(), payload.end()));
                stream.insert(stream.end(), f.begin(), f.end());
            } else if (kind < 8) {
                // Setting the lowest bit keeps the id from being 0, while negative ids remain
                // possible.
                const Bytes f = ProtoFrame(int32_t(rng()) | 1, payload);
                stream.insert(stream.end(), f.begin(), f.end());
            } else if (kind == 8) {
                // A short length field: malformed, or a plausible length with a random body.
                const Bytes f = {0, 0, 0, uint8_t(rng() % 12), randomByte(), randomByte()};
                // Only six bytes are added, so L from 7 to 11 swallows bytes of the parts that
                // follow, and decoding runs out of step from there.
                stream.insert(stream.end(), f.begin(), f.end());
            } else {
                stream.insert(stream.end(), payload.begin(), payload.end());  // raw noise
            }
        }
        const auto expected = ReferenceDecode(stream, kCap);
        ASSERT_EQ(FeedAtOnce(stream, kCap), expected) << "round " << round;

        std::vector<size_t> cuts;
        for (size_t i = 1; i < stream.size(); ++i)
            if (rng() % 4 == 0) cuts.push_back(i);
        ASSERT_EQ(FeedInPieces(stream, cuts, kCap), expected) << "round " << round;

        std::vector<size_t> everyByte;
        for (size_t i = 1; i < stream.size(); ++i) everyByte.push_back(i);
        ASSERT_EQ(FeedInPieces(stream, everyByte, kCap), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace stalwyn::test
