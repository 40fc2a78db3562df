// The engine-message log and its editor variant.
#include <regex>
#include <string>

#include "core/log/EngineEditorLog.h"
#include "core/log/EngineLog.h"
#include "core/LogTestSupport.h"

namespace stalwyn {
namespace {

using engine::LogType;
using test::LogTest;

// An empty pattern means that nothing may be written, since regex_match lets it match empty text
// alone.
struct EngineLineCase {
    LogType type;
    const char* stackTrace;
    const char* pattern;  // "@" stands for the time text
};

// In these raw strings \n is the regex escape for a newline, so the n after it is a literal letter
// and the trace header is expected as "nStackTrace:". Warnings, with or without a trace, and the
// unknown type 99 leave the file empty.
const EngineLineCase kEngineLines[] = {
    {LogType::Error, "", R"(\[Error\]@  cond\n)"},
    {LogType::Assert, "", R"(\[Assert\]@  cond\n)"},
    {LogType::Log, "", R"(\[Log\]@  cond\n)"},
    {LogType::Exception, "", R"(\[Exception\]@  cond\n)"},
    {LogType::Error, "at A()\nat B()", R"(\[Error\]@  cond\nnStackTrace:\nat A\(\)\nat B\(\)\n)"},
    {LogType::Exception, "trace", R"(\[Exception\]@  cond\nnStackTrace:\ntrace\n)"},
    {LogType::Warning, "", ""},
    {LogType::Warning, "trace", ""},
    {static_cast<LogType>(99), "", ""},
};

std::string Pattern(const char* withT) {
    std::string pattern;
    for (const char* p = withT; *p != '\0'; ++p) {
        if (*p == '@') {
            pattern += test::kTimePattern;
        } else {
            pattern += *p;
        }
    }
    return pattern;
}

template <class Logger>
void ExpectEngineLines(const std::filesystem::path& file) {
    // A case builds its own logger, and its pattern must cover the whole file, so text left from
    // the case before would fail it.
    for (const EngineLineCase& c : kEngineLines) {
        Logger log;
        log.Log("cond", c.stackTrace, c.type);
        log.Close();
        // The file is read back right after this, so the wait makes sure the line has reached it.
        log.Writer().WaitUntilWritten();
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(std::regex_match(text, std::regex(Pattern(c.pattern))))
            << "type " << static_cast<int>(c.type) << ": " << text;
    }
}

TEST_F(LogTest, EngineLinesByMessageType) {
    ExpectEngineLines<EngineLog>(LogFolder() / "engine.txt");
}

TEST_F(LogTest, EditorEngineLogWritesTheSameLines) {
    ExpectEngineLines<EngineEditorLog>(LogFolder() / "engine.txt");
}

TEST_F(LogTest, EngineLogRotatesOnCreation) {
    {
        // The inner scope destroys the first logger before the second is built, so its line is
        // already in engine.txt when that file moves to engine_history.txt.
        EngineLog first;
        first.Log("one", "", LogType::Log);
    }
    {
        EngineLog second;
        second.Log("two", "", LogType::Error);
    }
    EXPECT_NE(ReadFile(LogFolder() / "engine_history.txt").find("  one\n"), std::string::npos);
    EXPECT_NE(ReadFile(LogFolder() / "engine.txt").find("  two\n"), std::string::npos);
}

TEST_F(LogTest, EditorEngineLogAppendsAcrossWrites) {
    EngineEditorLog log;
    for (int i = 0; i < 50; ++i) {
        log.Log("line " + std::to_string(i), "", LogType::Log);
        // Waiting at i = 0, 10, 20, 30 and 40 splits the 50 lines into several writes; a write
        // that started the file afresh would lose the earlier lines and fail the count.
        if (i % 10 == 0) log.Writer().WaitUntilWritten();
    }
    log.Writer().WaitUntilWritten();
    const auto lines = Lines(ReadFile(LogFolder() / "engine.txt"));
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_NE(lines[49].find("  line 49"), std::string::npos);
}

}  // namespace
}  // namespace stalwyn
