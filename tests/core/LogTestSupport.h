#pragma once
// Shared pieces of the logging tests: a fixture with temporary data folders and a quiet console
// whose messages are recorded, and file helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/paths/Config.h"
#include "platform/device/Console.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

struct ConsoleMessage {
    engine::LogType type;
    std::string condition;
};

class LogTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        consoleId_ = engine::Console::Subscribe(
            [this](const std::string& condition, const std::string&, engine::LogType type) {
                std::lock_guard lock(consoleMutex_);
                console_.push_back({type, condition});
            });
    }
    void TearDown() override {
        // The recorder points into this fixture, which the next test replaces.
        engine::Console::Unsubscribe(consoleId_);
        EngineTest::TearDown();
    }

    std::vector<ConsoleMessage> ConsoleMessages() {
        std::lock_guard lock(consoleMutex_);
        return console_;
    }

    static std::filesystem::path LogFolder() { return Config::ExternalPath(); }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                lines.push_back(text.substr(start));
                break;
            }
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

private:
    uint64_t consoleId_ = 0;
    std::mutex consoleMutex_;
    std::vector<ConsoleMessage> console_;
};

// The time text of every log line.
inline constexpr const char* kTimePattern = R"(\d\d/\d\d/\d{3,4} \d\d:\d\d:\d\d\.\d{3})";

}  // namespace stalwyn::test
