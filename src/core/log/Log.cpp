#include "core/log/Log.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/log/EngineLog.h"
#include "core/log/EngineLogCallback.h"

namespace stalwyn {
namespace {

// An immutable list of the open loggers in opening order. Changes build a new list and publish it,
// so a caller on another thread works on one consistent list, and a logger stays alive while a
// call that saw it is still running.
struct Registry {
    std::vector<std::pair<std::type_index, std::shared_ptr<ILogger>>> entries;
};

// A published shared_ptr. The lock is held only to copy or swap the pointer, never while a logger
// runs.
template <class T>
class Published {
public:
    explicit Published(std::shared_ptr<T> value = nullptr) : value_(std::move(value)) {}
    std::shared_ptr<T> load() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void store(std::shared_ptr<T> value) { exchange(std::move(value)); }
    std::shared_ptr<T> exchange(std::shared_ptr<T> value) {
        std::lock_guard lock(mutex_);
        value_.swap(value);
        return value;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};

}  // namespace

struct Log::State {
    // dicLoggers
    Published<const Registry> dicLoggers{std::make_shared<const Registry>()};
    Published<EngineLog> engineLog;
    std::mutex changeMutex;  // serialises OpenLogger and CloseAll

    State() {
        try {
            engineLog.store(std::make_shared<EngineLog>());
        } catch (const std::exception& e) {
            // Without "engine.txt" the engine's messages are dropped; everything else keeps
            // logging. This runs before the hook is subscribed, so the report cannot loop back.
            engine::Console::LogError(std::string("EngineLog: cannot open engine.txt: ") +
                                      e.what());
        }
        engineHook = engine::Console::Subscribe(&EngineLogCallback);
    }

    uint64_t engineHook = 0;
};

namespace {

std::atomic<Log::State*> gState{nullptr};
std::mutex gStateLock;

/// States of earlier client runs. Never destroyed: threads and static destructors may still log
/// through them while the process exits.
std::vector<Log::State*>& Retired() {
    static auto* retired = new std::vector<Log::State*>();
    return *retired;
}

}  // namespace

Log::State& Log::GetState() {
    if (State* state = gState.load(std::memory_order_acquire)) return *state;
    std::lock_guard lock(gStateLock);
    if (gState.load(std::memory_order_relaxed) == nullptr)
        gState.store(new State(), std::memory_order_release);
    return *gState.load(std::memory_order_relaxed);
}

void Log::Shutdown() {
    State* state = nullptr;
    {
        std::lock_guard lock(gStateLock);
        state = gState.exchange(nullptr, std::memory_order_acq_rel);
        if (state == nullptr) return;
        Retired().push_back(state);
    }
    CloseState(*state);
    engine::Console::Unsubscribe(state->engineHook);
}

namespace {

template <class Call>
void FanOut(const Registry& registry, Call&& call) {
    const text::DateTime time = text::DateTime::Now();
    for (const auto& entry : registry.entries) call(*entry.second, time);
}

}  // namespace

#define STALWYN_LOG_PLAIN(Operation)                                                         \
    void Log::Operation(std::string_view tag, std::string_view message) {                    \
        const auto registry = GetState().dicLoggers.load();                                  \
        if (registry->entries.empty()) return;                                               \
        FanOut(*registry, [&](ILogger& logger, const text::DateTime& time) {                 \
            logger.Operation(time, tag, message);                                            \
        });                                                                                  \
    }                                                                                        \
    void Log::Operation(std::string_view tag, const char* message) {                         \
        Operation(tag, message == nullptr ? std::string_view() : std::string_view(message)); \
    }

#define STALWYN_LOG_FORMAT(Operation)                                        \
    void Log::Operation(std::string_view tag, std::string_view format,       \
                        std::span<const text::FormatArg> args) {             \
        const auto registry = GetState().dicLoggers.load();                  \
        if (registry->entries.empty()) return;                               \
        FanOut(*registry, [&](ILogger& logger, const text::DateTime& time) { \
            logger.Operation(time, tag, format, args);                       \
        });                                                                  \
    }

STALWYN_LOG_PLAIN(LogInfo)
STALWYN_LOG_PLAIN(LogWarning)
STALWYN_LOG_PLAIN(LogError)
STALWYN_LOG_FORMAT(LogInfoFormat)
STALWYN_LOG_FORMAT(LogWarningFormat)
STALWYN_LOG_FORMAT(LogErrorFormat)

#undef STALWYN_LOG_PLAIN
#undef STALWYN_LOG_FORMAT

bool Log::HasLoggers() { return !GetState().dicLoggers.load()->entries.empty(); }

void Log::LogValue(Level level, std::string_view tag, const text::FormatArg& message) {
    const auto registry = GetState().dicLoggers.load();
    if (registry->entries.empty()) return;
    const std::string text = message.ToString();
    switch (level) {
        case Level::Info:
            LogInfo(tag, std::string_view(text));
            break;
        case Level::Warning:
            LogWarning(tag, std::string_view(text));
            break;
        case Level::Error:
            LogError(tag, std::string_view(text));
            break;
    }
}

std::shared_ptr<ILogger> Log::AddLogger(std::type_index type, std::shared_ptr<ILogger> (*make)(),
                                        bool& created) {
    State& state = GetState();
    std::lock_guard lock(state.changeMutex);
    const auto current = state.dicLoggers.load();
    for (const auto& entry : current->entries) {
        if (entry.first == type) return entry.second;
    }
    auto next = std::make_shared<Registry>(*current);
    std::shared_ptr<ILogger> logger = make();
    next->entries.emplace_back(type, logger);
    state.dicLoggers.store(std::move(next));
    created = true;
    return logger;
}

std::shared_ptr<ILogger> Log::FindLogger(std::type_index type) {
    const auto current = GetState().dicLoggers.load();
    for (const auto& entry : current->entries) {
        if (entry.first == type) return entry.second;
    }
    return nullptr;
}

std::shared_ptr<EngineLog> Log::CurrentEngineLog() {
    return GetState().engineLog.load();
}

void Log::CloseAll() { CloseState(GetState()); }

void Log::CloseState(State& state) {
    std::shared_ptr<const Registry> closing;
    {
        std::lock_guard lock(state.changeMutex);
        closing = state.dicLoggers.exchange(std::make_shared<const Registry>());
    }
    for (const auto& entry : closing->entries) entry.second->Close();
    if (const auto engineLog = state.engineLog.exchange(nullptr)) {
        engineLog->Close();
    }
}

}  // namespace stalwyn
