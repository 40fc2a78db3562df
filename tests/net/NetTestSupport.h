#pragma once
// Shared pieces of the network tests: a fixture that records log lines and console messages, a
// wait that pumps the network manager, and frame builders.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "net/connection/FrameWriter.h"
#include "platform/device/Console.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

using Bytes = std::vector<uint8_t>;

struct LogLine {
    std::string level;
    std::string tag;
    std::string message;
};

class CaptureLogger : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view tag, std::string_view message) override {
        Add("Info", tag, message);
    }
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        Add("Erro", tag, message);
    }
    std::vector<LogLine> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    void Add(std::string level, std::string_view tag, std::string_view message) {
        std::lock_guard lock(mutex_);
        lines_.push_back({std::move(level), std::string(tag), std::string(message)});
    }
    std::mutex mutex_;
    std::vector<LogLine> lines_;
};

class NetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        subscription_ = engine::Console::Subscribe(
            [this](const std::string& condition, const std::string&, engine::LogType) {
                std::lock_guard lock(consoleMutex_);
                console_.push_back(condition);
            });
        logger_ = Log::OpenLogger<CaptureLogger>();
    }
    void TearDown() override {
        // Later tests of the same process must not write into this fixture.
        engine::Console::Unsubscribe(subscription_);
        EngineTest::TearDown();
    }

    std::vector<std::string> ConsoleMessages() {
        std::lock_guard lock(consoleMutex_);
        return console_;
    }

    bool Logged(std::string_view tag, std::string_view message) {
        for (const auto& line : logger_->Lines())
            if (line.tag == tag && line.message == message) return true;
        return false;
    }

    /// Calls step until done() holds (at most 60 s); the deadline only keeps a broken test from
    /// hanging, and lies far beyond any answer on 127.0.0.1 under load.
    static bool WaitUntil(
        const std::function<bool()>& done, const std::function<void()>& step = [] {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::shared_ptr<CaptureLogger> logger_;

private:
    std::mutex consoleMutex_;
    engine::Console::SubscriptionId subscription_{};
    std::vector<std::string> console_;
};

inline Bytes TextFrame(std::string_view text) {
    return FrameWriter::WriteMessage(
        0, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

inline Bytes ProtoFrame(int32_t id, const Bytes& payload) {
    return FrameWriter::WriteMessage(id, payload);
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace stalwyn::test
