// The application file logger: its lines, its file and its writer thread.
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/log/Log.h"
#include "core/LogTestSupport.h"
#include "core/log/TextLoggerUseByteBuffer.h"
#include "platform/device/LogLineBound.h"

namespace stalwyn {
namespace {

using test::LogTest;

TEST_F(LogTest, LinesCarryLevelTimeTagAndMessage) {
    TextLoggerUseByteBuffer logger;
    logger.Open();
    // The year is padded to three digits, not four: 999 stays 999 and 42 becomes 042. An empty tag
    // or message keeps the gaps around it, so an empty tag leaves four spaces after the time.
    const struct {
        int level;  // 0 info, 1 warning, 2 error
        text::DateTime time;
        const char* tag;
        const char* message;
        const char* expected;
    } cases[] = {
        {0, text::DateTime(2026, 7, 3, 14, 5, 9, 42), "ResourceLoader", "loaded",
         "[Info]07/03/2026 14:05:09.042  ResourceLoader  loaded\n"},
        {1, text::DateTime(999, 12, 31, 23, 59, 59, 999), "Net", "slow",
         "[Warn]12/31/999 23:59:59.999  Net  slow\n"},
        {2, text::DateTime(42, 1, 1), "Old", "", "[Erro]01/01/042 00:00:00.000  Old  \n"},
        {0, text::DateTime(2026, 1, 1, 0, 0, 0, 0), "", "midnight",
         "[Info]01/01/2026 00:00:00.000    midnight\n"},
        {2, text::DateTime(2026, 12, 9, 9, 9, 9, 9), "\u8d44\u6e90", "\u52a0\u8f7d\u5931\u8d25",
         "[Erro]12/09/2026 09:09:09.009  \u8d44\u6e90  \u52a0\u8f7d\u5931\u8d25\n"},
    };
    std::string expected;
    for (const auto& c : cases) {
        if (c.level == 0) logger.LogInfo(c.time, c.tag, c.message);
        if (c.level == 1) logger.LogWarning(c.time, c.tag, c.message);
        if (c.level == 2) logger.LogError(c.time, c.tag, c.message);
        expected += c.expected;
    }
    // Lines reach the file from the writer's side, so reading before this wait could miss some.
    logger.Writer().WaitUntilWritten();
    EXPECT_EQ(ReadFile(LogFolder() / "applog.txt"), expected);
}

TEST_F(LogTest, LinesAreEchoedToTheConsoleAtTheirLevel) {
    const auto logger = Log::OpenLogger<TextLoggerUseByteBuffer>();
    Log::LogInfo("Tag", "a");
    Log::LogWarningFormat("Tag", "{0}-{1}", 1, 2);
    Log::LogError("Tag", "c");
    std::vector<std::pair<engine::LogType, std::string>> echoed;
    for (const auto& m : ConsoleMessages()) echoed.emplace_back(m.type, m.condition);
    ASSERT_EQ(echoed.size(), 3u);
    // Log stamps these lines with a time the test doesn't choose, so they are matched by pattern
    // instead of by fixed text.
    const std::string t = test::kTimePattern;
    EXPECT_EQ(echoed[0].first, engine::LogType::Log);
    EXPECT_TRUE(std::regex_match(echoed[0].second, std::regex(R"(\[Info\])" + t + "  Tag  a\n")));
    EXPECT_EQ(echoed[1].first, engine::LogType::Warning);
    EXPECT_TRUE(std::regex_match(echoed[1].second, std::regex(R"(\[Warn\])" + t + "  Tag  1-2\n")));
    EXPECT_EQ(echoed[2].first, engine::LogType::Error);
    EXPECT_TRUE(std::regex_match(echoed[2].second, std::regex(R"(\[Erro\])" + t + "  Tag  c\n")));
    logger->Writer().WaitUntilWritten();
    EXPECT_EQ(Lines(ReadFile(LogFolder() / "applog.txt")).size(), 3u);
}

// One line of a script can be hundreds of megabytes: the file and the console (and with it
// standard error and the engine log) get its head, whole characters only, and how much was cut.
TEST_F(LogTest, ALongLineKeepsItsHeadAndSaysHowMuchWasCut) {
    // Each round adds two characters of three bytes, so the loop stops at 1048578 bytes, the first
    // multiple of 6 not below 1048576. The END added next must vanish with the cut tail.
    std::string message;
    while (message.size() < (size_t(1) << 20)) message += "\u52a0\u8f7d";
    message += "END";
    const auto logger = Log::OpenLogger<TextLoggerUseByteBuffer>();
    Log::LogInfo(std::string(100'000, 't'), message);
    engine::Console::Log(message);
    logger->Writer().WaitUntilWritten();
    const std::string file = ReadFile(LogFolder() / "applog.txt");
    const auto messages = ConsoleMessages();
    ASSERT_EQ(messages.size(), 2u);
    // Three texts follow the same rule: the file's line, its console echo, and the message sent
    // straight to the console with no logger involved.
    for (const std::string& line : {file, messages[0].condition, messages[1].condition}) {
        // The 64 bytes leave room for what is added around the kept text, such as the cut marker.
        EXPECT_LE(line.size(), engine::kLogLineBytes + 64);
        EXPECT_EQ(line.find("END"), std::string::npos);
        // The search runs from the end because the long tag has a marker of its own earlier in the
        // line. The marker text is 7 bytes long, so the number starts at marker + 7, and stoull
        // stops at the space after it.
        const size_t marker = line.rfind(" [cut: ");
        ASSERT_NE(marker, std::string::npos) << line.substr(0, 80);
        const size_t cut = std::stoull(line.substr(marker + 7));
        // The message's kept head runs from its first character to the marker.
        const size_t start = line.find("\u52a0");
        ASSERT_NE(start, std::string::npos);
        EXPECT_EQ(marker - start + cut, message.size()) << "kept and cut make the whole message";
        // Every character of the head takes three bytes, so a length divisible by 3 ends on a
        // character boundary.
        EXPECT_EQ((marker - start) % 3, 0u) << "no character is split";
        EXPECT_NE(line.find(" more bytes]", marker), std::string::npos);
    }
    // 1024 bytes kept and 98976 cut make up the 100000 bytes of the tag.
    EXPECT_NE(file.find(std::string(1024, 't') + " [cut: 98976 more bytes]  "), std::string::npos)
        << "the tag is bounded too";
    EXPECT_EQ(messages[0].condition, file) << "the console keeps the file's line whole";
}

TEST_F(LogTest, EachOpenMovesThePreviousFileToHistory) {
    const auto run = [](const char* message) {
        TextLoggerUseByteBuffer logger;
        logger.Open();
        logger.LogInfo(text::DateTime(2026, 7, 3), "Run", message);
    };  // the destructor writes what is pending and closes the file
    run("first");
    // The first run found no file to move. From then on the history holds just one run: after the
    // third, "second" has replaced "first".
    EXPECT_FALSE(std::filesystem::exists(LogFolder() / "applog_history.txt"));
    run("second");
    EXPECT_EQ(ReadFile(LogFolder() / "applog_history.txt"),
              "[Info]07/03/2026 00:00:00.000  Run  first\n");
    run("third");
    EXPECT_EQ(ReadFile(LogFolder() / "applog_history.txt"),
              "[Info]07/03/2026 00:00:00.000  Run  second\n");
    // Opening is enough to move the file, even if this logger never writes a line: the current
    // file ends up empty and the history holds "third".
    TextLoggerUseByteBuffer fresh;
    fresh.Open();
    fresh.Writer().WaitUntilWritten();
    EXPECT_EQ(ReadFile(LogFolder() / "applog.txt"), "");
    EXPECT_EQ(ReadFile(LogFolder() / "applog_history.txt"),
              "[Info]07/03/2026 00:00:00.000  Run  third\n");
}

TEST_F(LogTest, LongLinesAreWrittenWholeAndBuffersShrinkBack) {
    TextLoggerUseByteBuffer logger;
    logger.Open();
    const std::string longMessage(10000, 'x');
    const text::DateTime time(2026, 7, 3);
    logger.LogInfo(time, "Long", "short before");
    logger.LogInfo(time, "Long", longMessage);
    logger.LogInfo(time, "Long", "short after");
    logger.Writer().WaitUntilWritten();
    const std::vector<std::string> lines = Lines(ReadFile(LogFolder() / "applog.txt"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "[Info]07/03/2026 00:00:00.000  Long  " + longMessage);
    EXPECT_EQ(lines[2], "[Info]07/03/2026 00:00:00.000  Long  short after");
    // A long line may make the buffers grow, but they must be back at their normal size once it is
    // written. The wait above has to come first, or the capacities could be read while the line is
    // still held.
    const LogFileWriter::Capacities capacities = logger.Writer().BufferCapacities();
    EXPECT_EQ(capacities.pending, LogFileWriter::kBufferSize);
    EXPECT_EQ(capacities.file, LogFileWriter::kBufferSize);
}

// Eight producers through Log: per thread the lines keep their order, and none is lost or torn.
TEST_F(LogTest, ManyProducersLoseNothingAndKeepTheirOrder) {
    engine::Console::SetEchoToStderr(false);
    const auto logger = Log::OpenLogger<TextLoggerUseByteBuffer>();
    constexpr int kThreads = 8;
    constexpr int kLines = 2000;
    const auto payload = [](int thread, int line) {
        // Lengths vary from a few bytes to past the buffer size, so batches split anywhere.
        const int length = (line * 37 + thread * 11) % 97 == 0 ? 5000 : (line * 13 + thread) % 200;
        return std::string(static_cast<size_t>(length), static_cast<char>('a' + thread));
    };
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([t, &payload] {
            for (int i = 0; i < kLines; ++i) {
                Log::LogInfoFormat("Producer", "{0} {1} {2}", t, i, payload(t, i));
            }
        });
    }
    // Every producer has to be done before the wait, or lines could still be queued after it
    // returns.
    for (auto& producer : producers) producer.join();
    logger->Writer().WaitUntilWritten();

    const std::regex line(std::string(R"(\[Info\])") + test::kTimePattern +
                          R"(  Producer  (\d) (\d+) ([a-h]*))");
    // Holds the line number expected next from each thread. Threads may interleave freely, but a
    // gap, a repeat or a swap within one thread fails the comparison.
    int next[kThreads] = {};
    int count = 0;
    for (const std::string& text : Lines(ReadFile(LogFolder() / "applog.txt"))) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text.substr(0, 80);
        const int t = std::stoi(m[1]);
        const int i = std::stoi(m[2]);
        ASSERT_EQ(i, next[t]) << "thread " << t;
        ASSERT_EQ(m[3].str(), payload(t, i));
        ++next[t];
        ++count;
    }
    // Lines lost from the end of a thread leave no gap to notice, so the total of 16000 is checked
    // too.
    EXPECT_EQ(count, kThreads * kLines);
}

TEST_F(LogTest, CloseWritesPendingLinesThenEndsTheWriter) {
    TextLoggerUseByteBuffer logger;
    logger.Open();
    for (int i = 0; i < 100; ++i) logger.LogInfo(text::DateTime(2026, 7, 3), "Close", "pending");
    logger.Close();
    // Close is followed by a wait before the checks, since the pending lines are still to be
    // written and the writer still has to end.
    logger.Writer().WaitUntilWritten();
    EXPECT_TRUE(logger.Writer().Finished());
    EXPECT_EQ(Lines(ReadFile(LogFolder() / "applog.txt")).size(), 100u);
    // After the writer has ended nothing is held for it.
    logger.LogInfo(text::DateTime(2026, 7, 3), "Close", "late");
    EXPECT_EQ(logger.Writer().PendingBytes(), 0);
    EXPECT_EQ(Lines(ReadFile(LogFolder() / "applog.txt")).size(), 100u);
}

TEST_F(LogTest, ClosingWithNothingPendingEndsTheWriterAtOnce) {
    TextLoggerUseByteBuffer logger;
    logger.Open();
    logger.Close();
    // With no line ever queued, this wait must still return, and the writer must have finished by
    // then.
    logger.Writer().WaitUntilWritten();
    EXPECT_TRUE(logger.Writer().Finished());
    EXPECT_EQ(ReadFile(LogFolder() / "applog.txt"), "");
}

// The data folder cannot be created (its place is taken by a file): Open fails, the logger stays
// registered and keeps echoing to the console, and its file lines are dropped instead of piling
// up in a buffer that no writer drains.
TEST_F(LogTest, FailedOpenDropsFileLinesButKeepsTheConsoleEcho) {
    // Only the parent is created, so that a plain file can take the log folder's own name.
    std::filesystem::create_directories(LogFolder().parent_path());
    { std::ofstream(LogFolder()) << "not a folder"; }
    EXPECT_ANY_THROW(Log::OpenLogger<TextLoggerUseByteBuffer>());
    // OpenLogger threw and returned nothing, so the logger is fetched through its registration.
    const auto logger = Log::GetLogger<TextLoggerUseByteBuffer>();
    ASSERT_NE(logger, nullptr);
    const std::string big(1000, 'z');
    // About a megabyte of lines in all, enough to show up if they were being held.
    for (int i = 0; i < 1000; ++i) Log::LogInfo("Tag", big);
    EXPECT_EQ(logger->Writer().PendingBytes(), 0);
    // An unchanged capacity shows that the buffer never kept grown memory, which zero pending
    // bytes alone would not.
    EXPECT_EQ(logger->Writer().BufferCapacities().pending, LogFileWriter::kBufferSize);
    size_t echoed = 0;
    bool reportedEngineLog = false;
    for (const auto& m : ConsoleMessages()) {
        if (m.condition.find(big) != std::string::npos) ++echoed;
        // With start position 0, rfind can match only at the beginning, so this is a prefix test.
        if (m.condition.rfind("EngineLog: cannot open engine.txt", 0) == 0)
            reportedEngineLog = true;
    }
    EXPECT_EQ(echoed, 1000u);
    EXPECT_TRUE(reportedEngineLog);
}

}  // namespace
}  // namespace stalwyn
