/*
 * Checks that a TextLogger sets the previous log file aside, then writes its queued lines in call
 * order without echoing them to the console.
 */
#include <string>

#include "core/LogTestSupport.h"
#include "core/log/TextLogger.h"

namespace stalwyn {
namespace {

using test::LogTest;

TEST_F(LogTest, TextLoggerQueuesLinesWithoutConsoleEcho) {
    { std::filesystem::create_directories(LogFolder()); }
    { std::ofstream(LogFolder() / "applog.txt") << "previous run\n"; }
    // Construction alone moves the old file, so that file has to exist before this line.
    TextLogger logger;
    EXPECT_EQ(ReadFile(LogFolder() / "applog_history.txt"), "previous run\n");
    const text::DateTime time(2026, 7, 3, 14, 5, 9, 42);
    std::string expected;
    for (int i = 0; i < 20; ++i) {
        const text::FormatArg args[] = {i};
        logger.LogInfoFormat(time, "Queue", "{0}", args);
        expected += "[Info]07/03/2026 14:05:09.042  Queue  " + std::to_string(i) + "\n";
        // This waits at i = 0, 7 and 14; lines logged afterwards must be added to the file, not
        // replace it.
        if (i % 7 == 0) logger.WaitUntilWritten();  // the file closes and reopens
    }
    logger.LogWarning(time, "Queue", "w");
    logger.LogError(time, "Queue", "e");
    expected +=
        "[Warn]07/03/2026 14:05:09.042  Queue  w\n[Erro]07/03/2026 14:05:09.042  Queue  e\n";
    logger.WaitUntilWritten();
    EXPECT_EQ(ReadFile(LogFolder() / "applog.txt"), expected);
    EXPECT_TRUE(ConsoleMessages().empty());
}

}  // namespace
}  // namespace stalwyn
