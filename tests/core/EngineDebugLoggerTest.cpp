/*
 * Checks that EngineDebugLogger turns a call into one console message whose type follows the level
 * and whose text is the time, the tag and the message, closed by a newline. The first test calls
 * the logger directly with a fixed time, and the second reaches it through the Log facade.
 */
#include <regex>
#include <string>

#include "core/log/EngineDebugLogger.h"
#include "core/log/Log.h"
#include "core/LogTestSupport.h"

namespace stalwyn {
namespace {

using test::LogTest;

TEST_F(LogTest, EngineDebugLoggerWritesTheConsoleForm) {
    EngineDebugLogger logger;
    // Single-digit fields show the zero padding: month 7 becomes 07 and 42 milliseconds become
    // 042.
    const text::DateTime time(2026, 7, 3, 14, 5, 9, 42);
    logger.LogInfo(time, "Tag", "plain");
    const text::FormatArg args[] = {7};
    logger.LogWarningFormat(time, "Tag", "{0:D3}", args);
    logger.LogError(time, "Tag", "bad");
    const auto messages = ConsoleMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].type, engine::LogType::Log);
    EXPECT_EQ(messages[0].condition, "07/03/2026 14:05:09.042  Tag  plain\n");
    EXPECT_EQ(messages[1].type, engine::LogType::Warning);
    EXPECT_EQ(messages[1].condition, "07/03/2026 14:05:09.042  Tag  007\n");
    EXPECT_EQ(messages[2].type, engine::LogType::Error);
    EXPECT_EQ(messages[2].condition, "07/03/2026 14:05:09.042  Tag  bad\n");
}

TEST_F(LogTest, EngineDebugLoggerCanBeOpenedThroughLog) {
    Log::OpenLogger<EngineDebugLogger>();
    // Log takes no time argument, so this line's time can be matched by pattern alone.
    Log::LogInfoFormat("Tag", "{0}", 1.5);
    bool seen = false;
    for (const auto& m : ConsoleMessages()) {
        seen |= std::regex_match(m.condition,
                                 std::regex(std::string(test::kTimePattern) + "  Tag  1.5\n"));
    }
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace stalwyn
