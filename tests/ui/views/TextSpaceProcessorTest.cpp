// Number spacing: segments, times, decimals and the punctuation that suppresses a tag.
#include "ui/views/TextSpaceProcessor.h"

#include <gtest/gtest.h>

namespace stalwyn::test {
namespace {

TEST(TextSpaceProcessor, TagsGoBesideNumbersExceptNextToPunctuation) {
    const TextSpaceProcessor p(4);
    const std::string tag = "<size=4> </size>";
    EXPECT_EQ(p.spaceTag(), tag);
    struct Case {
        std::string in, out;
    };
    for (const auto& c : {
             Case{"获得100金币", "获得" + tag + "100" + tag + "金币"},
             Case{"共12:30，", "共" + tag + "12:30，"},
             Case{"100", "100"},
             Case{"pi 3.14!", "pi " + tag + "3.14" + tag + "!"},
             Case{"12:345", "12" + tag + ":" + tag + "345"},
             Case{"at 08:05:09h", "at " + tag + "08:05:09" + tag + "h"},
             Case{"3.", "3" + tag + "."},
             Case{"【5】", "【5】"},
             Case{"", ""},
             Case{"no digits", "no digits"},
         }) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(p.Process(c.in), c.out);
    }
}

TEST(TextSpaceProcessor, SegmentsEndWhereTheirFormEnds) {
    EXPECT_EQ(TextSpaceProcessor::TryMatchSegment("12:30:45", 0), 8u);
    EXPECT_EQ(TextSpaceProcessor::TryMatchSegment("12:3", 0), 2u);
    EXPECT_EQ(TextSpaceProcessor::TryMatchSegment("12:30:4", 0), 5u);
    EXPECT_EQ(TextSpaceProcessor::TryMatchSegment("1.5.6", 0), 3u);
    EXPECT_EQ(TextSpaceProcessor::TryMatchSegment("x1", 0), 0u);
    EXPECT_FALSE(TextSpaceProcessor::IsValidNeighbour(U'，'));
    EXPECT_FALSE(TextSpaceProcessor::IsValidNeighbour(U'7'));
    EXPECT_TRUE(TextSpaceProcessor::IsValidNeighbour(U'金'));
}

}  // namespace
}  // namespace stalwyn::test
