/*
 * Lets a test compare logged lines as plain values. A test class derives from the fixture, whose
 * SetUp opens the logger; code under test then logs through the usual path, and the three
 * overrides pass level, tag and text to one list behind a mutex. The query helpers work on copies
 * of that list, so logging from other threads may go on while a test looks at it.
 */
#pragma once
// Captures every line logged while a test runs, so tests can check the system's own messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "core/log/FormattingLogger.h"
#include "core/log/Log.h"

namespace stalwyn::test {

struct CapturedLine {
    std::string level;  // "Info", "Warning" or "Error"
    std::string tag;
    std::string message;
    bool operator==(const CapturedLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const CapturedLine& line) {
    return out << line.level << " [" << line.tag << "] " << line.message;
}

class CaptureLogger : public FormattingLogger {
public:
    void LogInfo(const text::DateTime&, std::string_view tag, std::string_view message) override {
        Add("Info", tag, message);
    }
    void LogWarning(const text::DateTime&, std::string_view tag,
                    std::string_view message) override {
        Add("Warning", tag, message);
    }
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        Add("Error", tag, message);
    }
    // Returns a copy, since a reference would be read after the lock is released.
    std::vector<CapturedLine> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<CapturedLine> LinesOf(const std::string& tag) {
        std::vector<CapturedLine> out;
        // Locking happens inside Lines. Taking mutex_ here as well would deadlock, because
        // std::mutex is not recursive.
        for (const CapturedLine& line : Lines())
            if (line.tag == tag) out.push_back(line);
        return out;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    void Add(std::string level, std::string_view tag, std::string_view message) {
        std::lock_guard lock(mutex_);
        // The views are copied into strings because the text they point to need not outlive the
        // call.
        lines_.push_back({std::move(level), std::string(tag), std::string(message)});
    }
    std::mutex mutex_;
    std::vector<CapturedLine> lines_;
};

/// Opens a capturing logger for the test and closes every logger after it.
class LogCaptureTest : public ::testing::Test {
protected:
    // A derived fixture that overrides SetUp must call this one, or log_ stays null and the
    // helpers below dereference it.
    void SetUp() override { log_ = Log::OpenLogger<CaptureLogger>(); }
    void TearDown() override { Log::CloseAll(); }

    // All three parts must be equal; for a partial message use LoggedContaining.
    bool Logged(std::string_view level, std::string_view tag, std::string_view message) {
        const auto lines = log_->Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const CapturedLine& line) {
            return line.level == level && line.tag == tag && line.message == message;
        });
    }
    // Counts equal messages whatever their level or tag.
    size_t CountLogged(std::string_view message) {
        const auto lines = log_->Lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                                 [&](const CapturedLine& line) {
                                                     return line.message == message;
                                                 }));
    }
    /// Whether some line's message contains the text.
    bool LoggedContaining(std::string_view text) {
        const auto lines = log_->Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const CapturedLine& line) {
            return line.message.find(text) != std::string::npos;
        });
    }

    std::shared_ptr<CaptureLogger> log_;
};

}  // namespace stalwyn::test
