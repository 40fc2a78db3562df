#include "platform/device/Console.h"
#include "platform/device/LogLineBound.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace stalwyn::engine {

namespace {

struct Entry {
    Console::SubscriptionId id;
    Console::Subscriber fn;
};
using SubscriberList = std::vector<Entry>;

struct ConsoleState {
    // The list is never changed once published: writers copy it, change the copy and publish the
    // copy, so a message being raised works on a list no one else touches. The lock guards only
    // the pointer, for the moment it takes to copy or swap it.
    std::shared_ptr<const SubscriberList> subscribers = std::make_shared<const SubscriberList>();
    std::mutex pointerMutex;
    std::mutex writeMutex;  // serialises add and remove

    std::shared_ptr<const SubscriberList> Snapshot() {
        std::lock_guard lock(pointerMutex);
        return subscribers;
    }
    void Publish(std::shared_ptr<const SubscriberList> next) {
        std::lock_guard lock(pointerMutex);
        subscribers.swap(next);
        // The old list is released after the lock, in `next`.
    }
    std::atomic<Console::SubscriptionId> nextId{1};
    std::atomic<bool> echo{true};
};

ConsoleState& State() {
    // Never destroyed: writer threads and static destructors may still log during exit.
    static ConsoleState& state = *new ConsoleState;
    return state;
}

// A subscriber that logs to the console would otherwise raise itself without end.
thread_local bool t_raising = false;

void WriteStderr(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

/// The text without the line breaks it ends in: log lines come with their own.
std::string_view WithoutTrailingBreaks(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

void Echo(LogType type, const std::string& condition, const std::string& stackTrace) {
    // One message is one line (its stack trace lines below it), however the text ends.
    const std::string_view text = WithoutTrailingBreaks(condition);
    const std::string_view trace = WithoutTrailingBreaks(stackTrace);
    std::string line;
    line.reserve(text.size() + trace.size() + 16);
    line += '[';
    line += LogTypeName(type);
    line += "] ";
    line += text;
    line += '\n';
    if (!trace.empty()) {
        line += trace;
        line += '\n';
    }
    // One write per message keeps lines of different threads from interleaving.
    WriteStderr(line);
}

std::string TypeName(const std::exception& e) {
    const char* raw = typeid(e).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : raw;
    std::free(demangled);
    return name;
}

// Write's work on texts within the log line bound.
void Raise(LogType type, const std::string& condition, const std::string& stackTrace) {
    ConsoleState& s = State();
    if (s.echo.load(std::memory_order_relaxed)) Echo(type, condition, stackTrace);
    if (t_raising) return;

    const std::shared_ptr<const SubscriberList> list = s.Snapshot();
    if (list->empty()) return;
    t_raising = true;
    for (const Entry& entry : *list) {
        try {
            entry.fn(condition, stackTrace, type);
        } catch (const std::exception& e) {
            // Reporting on the console would raise the same subscribers again.
            WriteStderr("[Error] console subscriber " + std::to_string(entry.id) + " threw " +
                        TypeName(e) + ": " + e.what() + "\n");
        } catch (...) {
            WriteStderr("[Error] console subscriber " + std::to_string(entry.id) +
                        " threw an unknown exception\n");
        }
    }
    t_raising = false;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Console::Log(const std::string& message) {
    Write(LogType::Log, message);
}
void Console::LogWarning(const std::string& message) {
    Write(LogType::Warning, message);
}
void Console::LogError(const std::string& message) {
    Write(LogType::Error, message);
}

void Console::LogException(const std::exception& e, const std::string& stackTrace) {
    Write(LogType::Exception, TypeName(e) + ": " + e.what(), stackTrace);
}

void Console::Write(LogType type, const std::string& condition, const std::string& stackTrace) {
    if (condition.size() <= kLogLineBytes && stackTrace.size() <= kLogLineBytes) {
        Raise(type, condition, stackTrace);
        return;
    }
    // The echo and every subscriber (the engine log file among them) get the bounded texts.
    std::string conditionCut;
    std::string traceCut;
    Raise(type, std::string(BoundLogText(condition, conditionCut)), std::string(BoundLogText(stackTrace, traceCut)));
}


Console::SubscriptionId Console::Subscribe(Subscriber subscriber) {
    if (!subscriber) throw std::invalid_argument("Console::Subscribe: subscriber is empty");
    ConsoleState& s = State();
    std::lock_guard lock(s.writeMutex);
    const SubscriptionId id = s.nextId.fetch_add(1, std::memory_order_relaxed);
    auto next = std::make_shared<SubscriberList>(*s.Snapshot());
    next->push_back({id, std::move(subscriber)});
    s.Publish(std::move(next));
    return id;
}

void Console::Unsubscribe(SubscriptionId id) {
    ConsoleState& s = State();
    std::lock_guard lock(s.writeMutex);
    const auto current = s.Snapshot();
    auto next = std::make_shared<SubscriberList>();
    next->reserve(current->size());
    for (const Entry& entry : *current)
        if (entry.id != id) next->push_back(entry);
    if (next->size() == current->size()) return;
    s.Publish(std::move(next));
}

size_t Console::subscriberCount() {
    return State().Snapshot()->size();
}

void Console::SetEchoToStderr(bool echo) {
    State().echo.store(echo, std::memory_order_relaxed);
}
bool Console::echoToStderr() {
    return State().echo.load(std::memory_order_relaxed);
}

void Console::Reset() {
    ConsoleState& s = State();
    std::lock_guard lock(s.writeMutex);
    s.Publish(std::make_shared<const SubscriberList>());
    s.echo.store(true, std::memory_order_relaxed);
}

}  // namespace stalwyn::engine
