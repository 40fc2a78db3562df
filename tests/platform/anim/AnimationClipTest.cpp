// The clip reader: the JSON form round-trips, defaults apply, and every malformed or oversized
// input is refused with an error naming the file.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/anim/AnimationClip.h"

namespace stalwyn::test {
namespace {

using engine::AnimationClip;
using engine::WrapMode;

// Feeds literal JSON to AnimationClip::Parse and checks either the clip that comes back or the
// exception that is thrown. The second argument of Parse is a location: it gives a clip its name
// when the text has none, and it opens the message when the text is refused. One test builds a
// clip in code instead, to show that AddEvent keeps the same time order as the reader. No state is
// shared between the tests and no engine is started.
TEST(AnimationClipTest, ReadsEveryFieldAndKeepsEventsInTimeOrder) {
    const auto clip = AnimationClip::Parse(R"({"format":"stalwyn-animclip","version":1,"name":"run",
        "length":0.8,"frameRate":60,"wrapMode":"Loop","loop":true,
        "events":[{"time":0.6,"function":"OnStep","string":"right"},
                  {"time":0.2,"function":"OnStep","string":"left","int":3,"float":0.5}]})",
                                           "assets/arts/anim/hero/run");
    EXPECT_EQ(clip->name(), "run");
    EXPECT_FLOAT_EQ(clip->length, 0.8f);
    EXPECT_FLOAT_EQ(clip->frameRate, 60.0f);
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    EXPECT_TRUE(clip->isLooping);
    ASSERT_EQ(clip->events().size(), 2u);
    // The text lists 0.6 before 0.2, so finding "left" at index 0 shows that the reader sorts by
    // time and does not keep file order.
    EXPECT_EQ(clip->events()[0].stringParameter, "left");
    EXPECT_EQ(clip->events()[0].intParameter, 3);
    EXPECT_EQ(clip->events()[1].stringParameter, "right");

    const auto again = AnimationClip::Parse(clip->ToJson(), "again");
    // Comparing the two texts catches a value that is written but read back differently.
    EXPECT_EQ(again->ToJson(), clip->ToJson());
}

TEST(AnimationClipTest, DefaultsNameAfterTheLocationAndTakesWrapModeNumbers) {
    const auto clip = AnimationClip::Parse(R"({"format":"stalwyn-animclip","version":1,"wrapMode":8})",
                                           "assets/arts/anim/hero/idle");
    // Only the last segment of the location becomes the name, without the folders before it.
    EXPECT_EQ(clip->name(), "idle");
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    EXPECT_EQ(clip->wrapMode, WrapMode::ClampForever);
    EXPECT_FALSE(clip->isLooping);
}

TEST(AnimationClipTest, RunTimeEventsJoinInTimeOrder) {
    AnimationClip clip("c");
    clip.AddEvent({0.5f, "B"});
    clip.AddEvent({0.1f, "A"});
    // This event ties with B at 0.5, so it must land behind it: events with equal times keep the
    // order in which they were added.
    clip.AddEvent({0.5f, "C"});
    ASSERT_EQ(clip.events().size(), 3u);
    EXPECT_EQ(clip.events()[0].functionName, "A");
    EXPECT_EQ(clip.events()[1].functionName, "B");
    EXPECT_EQ(clip.events()[2].functionName, "C");
}

TEST(AnimationClipTest, RefusesMalformedInputNamingTheFile) {
    // The head leaves its object open; each case that uses it adds one field and the closing
    // brace, so that field alone causes the refusal.
    const std::string head = R"({"format":"stalwyn-animclip","version":1,)";
    // Several numbers test narrowing: 1e300 does not fit a float, 1e12 does not fit a 32-bit int,
    // and -4294967295 cut to 32 bits would turn into 1.
    const std::string cases[] = {
        "",
        "[]",
        R"({"format":"other","version":1})",
        R"({"format":"stalwyn-animclip","version":2})",
        head + R"("length":-1})",
        head + R"("length":1e300})",
        head + R"("frameRate":0})",
        head + R"("wrapMode":3})",
        head + R"("wrapMode":-4294967295})",
        head + R"("wrapMode":"Sometimes"})",
        head + R"("loop":1})",
        head + R"("colour":1})",
        head + R"("events":{}})",
        head + R"("events":[{"time":0.1}]})",
        head + R"("events":[{"time":0.1,"function":"F","extra":0}]})",
        head + R"("events":[{"time":0.1,"function":"F","int":1e12}]})",
        head + R"("name":")" + std::string(300, 'x') + R"("})",
        std::string(100, '[') + std::string(100, ']'),
        std::string(AnimationClip::kMaxBytes + 1, ' '),
    };
    for (const auto& text : cases) {
        // The trace is cut to 80 characters because the last case is longer than kMaxBytes.
        SCOPED_TRACE(text.substr(0, 80));
        try {
            AnimationClip::Parse(text, "bad.anim");
            // ADD_FAILURE records the failure without leaving the loop, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can only match at the start, so this asks
            // whether the message begins with the location.
            EXPECT_EQ(std::string(e.what()).rfind("bad.anim: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
