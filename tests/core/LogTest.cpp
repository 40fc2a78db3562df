// The facade: fan-out, the registry of open loggers, and the engine-log hook.
#include <atomic>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/log/EngineDebugLogger.h"
#include "core/log/Log.h"
#include "core/log/LogLine.h"
#include "core/LogTestSupport.h"
#include "core/log/TextLoggerUseByteBuffer.h"
#include "platform/device/Console.h"
#include "platform/text/FormatError.h"

namespace stalwyn {
namespace {

// Log builds its loggers itself and passes them nothing, so the test loggers report through these
// globals.
std::mutex gCallsMutex;
std::vector<std::string> gCalls;
std::atomic<int> gOpens{0};

using test::LogTest;

// The records start empty for every test: the previous test's loggers are closed first, since
// their closing is recorded too.
const bool gRecordsReset = [] {
    // Registered during static initialization, so the reset is in place before the first test
    // runs.
    test::AddClientReset([] {
        // Must run before the lock is taken: closing a Recorder calls Record, which locks the same
        // non-recursive mutex and would deadlock.
        Log::Shutdown();
        std::lock_guard lock(gCallsMutex);
        gCalls.clear();
        gOpens = 0;
    });
    return true;
}();

void Record(std::string call) {
    std::lock_guard lock(gCallsMutex);
    gCalls.push_back(std::move(call));
}

// Returns a copy made under the lock, so a test can compare it while loggers go on recording.
std::vector<std::string> Calls() {
    std::lock_guard lock(gCallsMutex);
    return gCalls;
}

// Records what it is handed, unformatted.
template <char Name>
class Recorder : public ILogger {
public:
    // The letter is a template argument, which makes Recorder<'A'> and Recorder<'B'> two types
    // with separate places in the registry. It also starts the record, showing which logger was
    // called.
    void Open() override {
        ++gOpens;
        Record(std::string(1, Name) + " open");
    }
    void Close() override { Record(std::string(1, Name) + " close"); }
    void LogInfo(const text::DateTime& time, std::string_view tag,
                 std::string_view message) override {
        // The year is the one part of the time that a test can predict, and it proves that a real
        // time was passed on.
        Record(std::string(1, Name) + " info " + std::string(tag) + " " + std::string(message) +
               " " + time.ToString("yyyy"));
    }
    void LogWarning(const text::DateTime&, std::string_view tag,
                    std::string_view message) override {
        Record(std::string(1, Name) + " warn " + std::string(tag) + " " + std::string(message));
    }
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        Record(std::string(1, Name) + " erro " + std::string(tag) + " " + std::string(message));
    }
    void LogInfoFormat(const text::DateTime&, std::string_view tag, std::string_view format,
                       std::span<const text::FormatArg> args) override {
        Record(std::string(1, Name) + " infoformat " + std::string(tag) + " " +
               std::string(format) + " args=" + std::to_string(args.size()));
    }
    void LogErrorFormat(const text::DateTime&, std::string_view, std::string_view format,
                        std::span<const text::FormatArg> args) override {
        // Reads the first argument without checking, so calls that reach this method need at least
        // one.
        Record(std::string(1, Name) + " erroformat " + std::string(format) + " " +
               args[0].ToString());
    }
};

// Formats like a real logger and only counts.
template <int Id>
class Counter : public ILogger {
public:
    void Open() override { ++gOpens; }
    // The producer threads of the last LogTest call this at the same time, hence the atomic
    // counter.
    void LogInfo(const text::DateTime&, std::string_view, std::string_view) override { ++lines; }
    void LogInfoFormat(const text::DateTime& time, std::string_view tag, std::string_view format,
                       std::span<const text::FormatArg> args) override {
        // Formatting here makes the threaded test read the arguments for real while other threads
        // log.
        LogInfo(time, tag, text::Format(format, args));
    }
    std::atomic<int> lines{0};
};

class FailingOpen : public ILogger {
public:
    void Open() override { throw std::runtime_error("no storage"); }
};

TEST_F(LogTest, NoLoggerOpenDoesNothingAndFormatsNothing) {
    Log::LogInfo("Tag", "message");
    Log::LogWarning("Tag", 42);
    // A malformed format raises only when some logger formats it.
    EXPECT_NO_THROW(Log::LogErrorFormat("Tag", "{0", 1));
    // Index 5 has no argument, so this too would raise if the facade formatted the text itself.
    EXPECT_NO_THROW(Log::LogInfoFormat("Tag", "{5}"));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(LogTest, FanOutFollowsOpeningOrder) {
    // B is opened before A, so an order by name would fail the comparison below.
    Log::OpenLogger<Recorder<'B'>>();
    Log::OpenLogger<Recorder<'A'>>();
    Log::LogInfo("Tag", "hello");
    Log::LogWarning("Tag", std::string("warned"));
    Log::LogError("Tag", "failed");
    // The year is read after the logging, so the strings agree as long as the year does not turn
    // in between.
    const std::string year = text::DateTime::Now().ToString("yyyy");
    const std::vector<std::string> expected = {"B open",
                                               "A open",
                                               "B info Tag hello " + year,
                                               "A info Tag hello " + year,
                                               "B warn Tag warned",
                                               "A warn Tag warned",
                                               "B erro Tag failed",
                                               "A erro Tag failed"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(LogTest, FormatFormsPassFormatAndArgumentsUnformatted) {
    Log::OpenLogger<Recorder<'A'>>();
    Log::LogInfoFormat("Tag", "{0} and {1}", 1, "two");
    // The recorded "1.5" is the argument's plain text. Had the facade applied F2, the record would
    // show 1.50.
    Log::LogErrorFormat("Tag", "{0:F2}", 1.5);
    const std::vector<std::string> expected = {"A open", "A infoformat Tag {0} and {1} args=2",
                                               "A erroformat {0:F2} 1.5"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(LogTest, MessagesThatAreNotTextUseTheirTextForm) {
    Log::OpenLogger<Recorder<'A'>>();
    Log::LogWarning("T", 42);
    Log::LogWarning("T", true);
    Log::LogWarning("T", 1.5);
    Log::LogWarning("T", 1e15);
    Log::LogWarning("T", static_cast<const char*>(nullptr));
    Log::LogWarning("T", nullptr);
    // Both null forms become empty text, so their records end in the space after the tag.
    const std::vector<std::string> expected = {"A open",       "A warn T 42",    "A warn T True",
                                               "A warn T 1.5", "A warn T 1E+15", "A warn T ",
                                               "A warn T "};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(LogTest, OpeningTwiceReturnsTheSameLoggerAndOpensOnce) {
    const auto first = Log::OpenLogger<Recorder<'A'>>();
    const auto second = Log::OpenLogger<Recorder<'A'>>();
    EXPECT_EQ(first, second);
    // gOpens shows that Open ran once; the equal pointers alone would not rule out a second call
    // on the same logger.
    EXPECT_EQ(gOpens.load(), 1);
    EXPECT_EQ(Log::GetLogger<Recorder<'A'>>(), first);
    EXPECT_EQ(Log::GetLogger<Recorder<'B'>>(), nullptr);
}

TEST_F(LogTest, FailedOpenReachesTheCallerAndStaysRegistered) {
    EXPECT_THROW(Log::OpenLogger<FailingOpen>(), std::runtime_error);
    // The logger is found although its Open threw, so it is registered before it is opened and a
    // failure does not remove it.
    EXPECT_NE(Log::GetLogger<FailingOpen>(), nullptr);
    // Not opened again: the registered logger is returned as it is.
    EXPECT_NO_THROW(Log::OpenLogger<FailingOpen>());
}

TEST_F(LogTest, AFailingLoggerEndsTheFanOutForThatLine) {
    // The failing logger must come first: it formats the text and throws, so the Recorder behind
    // it gets nothing. Opened the other way round, the Recorder would have noted the bad line.
    Log::OpenLogger<EngineDebugLogger>();
    Log::OpenLogger<Recorder<'A'>>();
    EXPECT_THROW(Log::LogInfoFormat("Tag", "{1}", 0), text::FormatError);
    // The error affects one line: the next call reaches both loggers again.
    Log::LogInfoFormat("Tag", "{0}", 0);
    const std::vector<std::string> expected = {"A open", "A infoformat Tag {0} args=1"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(LogTest, CloseAllClosesInOrderAndOpeningWorksAgain) {
    const auto before = Log::OpenLogger<Recorder<'A'>>();
    Log::OpenLogger<Recorder<'B'>>();
    Log::CloseAll();
    EXPECT_EQ(Log::GetLogger<Recorder<'A'>>(), nullptr);
    // The registry is empty here, so the message reaches no Recorder and is missing from the
    // expected calls.
    Log::LogInfo("Tag", "dropped");
    const auto after = Log::OpenLogger<Recorder<'A'>>();
    // before still holds the old logger, so its address cannot be reused and different pointers do
    // mean a new object.
    EXPECT_NE(after, before);
    const std::vector<std::string> expected = {"A open", "B open", "A close", "B close", "A open"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(LogTest, EngineMessagesGoToEngineTxtUntilCloseAll) {
    // This first use of Log starts the recording of engine messages. With no logger open, the line
    // itself is not echoed and does not appear in the file.
    Log::LogInfo("Tag", "first use starts engine.txt");
    engine::Console::Log("before close");
    engine::Console::LogWarning("a warning");
    Log::CloseAll();
    // CloseAll also ended the engine log, so neither this message nor the error after it may show
    // up.
    engine::Console::Log("after close");
    engine::Console::LogError("after close too");
    // CloseAll dropped the last reference, so the writer has finished and closed the file.
    const std::string text = ReadFile(LogFolder() / "engine.txt");
    // The pattern covers the whole file, which also proves that the warning was left out.
    EXPECT_TRUE(std::regex_match(
        text, std::regex(std::string(R"(\[Log\])") + test::kTimePattern + "  before close\n")))
        << text;
}

TEST_F(LogTest, ApplicationLinesReachEngineTxtThroughTheConsoleEcho) {
    // This logger echoes its lines to the engine console, and the engine log writes those messages
    // to engine.txt.
    const auto logger = Log::OpenLogger<TextLoggerUseByteBuffer>();
    Log::LogInfo("Tag", "info line");
    Log::LogWarning("Tag", "warning line");
    Log::LogError("Tag", "error line");
    Log::CloseAll();
    const std::string t = test::kTimePattern;
    const std::string text = ReadFile(LogFolder() / "engine.txt");
    // An echoed line is wrapped in a second one, so it has two level marks and two times. It
    // brings its own newline and the engine log adds another, hence \n\n. The warning is missing
    // because engine.txt takes no warnings.
    EXPECT_TRUE(std::regex_match(
        text, std::regex(R"(\[Log\])" + t + R"(  \[Info\])" + t + "  Tag  info line\n\n" +
                         R"(\[Error\])" + t + R"(  \[Erro\])" + t + "  Tag  error line\n\n")))
        << text;
}

// Producers on several threads while the main thread opens and closes loggers: every call sees a
// whole registry (run under the sanitizers).
TEST_F(LogTest, LoggingFromThreadsWhileLoggersOpenAndClose) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        producers.emplace_back([&stop, t] {
            // The producers run until the main thread sets stop, so logging overlaps the opening
            // and closing for as long as the rounds last.
            for (int i = 0; !stop.load(); ++i) {
                Log::LogInfo("Thread", "line");
                Log::LogInfoFormat("Thread", "{0} {1}", t, i);
            }
        });
    }
    // CloseAll empties the registry, so a round opens both types anew: 200 rounds of 2 give the
    // 400 opens expected at the end.
    for (int round = 0; round < 200; ++round) {
        Log::OpenLogger<Counter<1>>();
        Log::OpenLogger<Counter<2>>();
        Log::CloseAll();
    }
    // Must come before the joins, as the producers do not end by themselves.
    stop = true;
    for (auto& producer : producers) producer.join();
    EXPECT_EQ(gOpens.load(), 400);
}

}  // namespace
// The per-thread reuse of formatted prefixes gives exactly what formatting gives, for more
// prefixes than it keeps, times that differ by a millisecond, and prefixes that differ only after
// an equal start.
TEST(LogLineTest, PrefixesComeOutAsFormattedWhateverWasFormattedBefore) {
    // The times differ in the last millisecond digit alone, so text kept for a would be wrong for
    // b.
    const text::DateTime a(2026, 7, 3, 14, 5, 9, 42), b(2026, 7, 3, 14, 5, 9, 43);
    // The last two prefixes share the start "[Log]{0:", so a lookup that compared just the
    // beginning would mix them up.
    const std::string_view prefixes[] = {LogLine::InfoPrefix, LogLine::WarningPrefix,
                                         LogLine::ErrorPrefix, LogLine::ConsolePrefix,
                                         "[Log]{0:MM/dd/yyy HH:mm:ss.fff}", "[Log]{0:HH:mm}"};
    for (int round = 0; round < 3; ++round) {
        // Going back to a after b catches text left over from b, and repeating the rounds meets
        // prefixes that were formatted before.
        for (const auto& time : {a, b, a}) {
            for (const auto prefix : prefixes) {
                // Starting from "x" shows that AppendPrefix adds to the text and keeps what is
                // already there.
                std::string expected = "x";
                const text::FormatArg args[] = {time};
                text::FormatTo(expected, prefix, args);
                std::string got = "x";
                LogLine::AppendPrefix(got, prefix, time);
                EXPECT_EQ(got, expected);
            }
        }
    }
    std::string bad;
    // An unclosed item must raise here just as in plain formatting, so keeping prefixes does not
    // hide a malformed one.
    EXPECT_THROW(LogLine::AppendPrefix(bad, "{0:MM/dd", a), text::FormatError);
}

}  // namespace stalwyn
