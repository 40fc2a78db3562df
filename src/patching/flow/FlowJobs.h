#pragma once
// Polling helpers of the update flows' states: a state tests its pending jobs once per tick and
// reads them only after completion. A job that raised instead of giving a value is logged and read
// as "no value", which each state turns into its own failure post.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/log/Log.h"
#include "patching/ThreadPool.h"
#include "patching/download/PendingBatch.h"

namespace stalwyn::flow {

inline constexpr const char* kFlowTag = "UpdateFSM";

/// A refused batch (never started) counts as complete.
inline bool Done(const PendingBatch& pending) { return !pending.valid() || pending.IsCompleted(); }
template <class T>
bool Done(const PendingResult<T>& pending) {
    return !pending.valid() || pending.IsCompleted();
}

/// Every entry of a name-to-pending map is complete (an empty map is).
template <class Map>
bool AllDone(const Map& map) {
    for (const auto& [name, pending] : map)
        if (!Done(pending)) return false;
    return true;
}

/// The value of a completed job, or none when it was never started or raised (logged).
template <class T>
std::optional<T> ValueOf(const PendingResult<T>& pending, const std::string& what) {
    if (!pending.valid()) return std::nullopt;
    try {
        return pending.Result();
    } catch (const std::exception& e) {
        Log::LogErrorFormat(kFlowTag, "{0} failed: {1}", what, e.what());
    } catch (...) {
        Log::LogErrorFormat(kFlowTag, "{0} failed", what);
    }
    return std::nullopt;
}

/// The task list of a completed batch; null for a refused batch.
inline std::shared_ptr<const DownloadTaskList> ListOf(const PendingBatch& pending) {
    if (!pending.valid()) return nullptr;
    return pending.Result();
}

/// Runs a call into the update manager that may raise for a resource it does not know; a raise
/// is logged and gives false.
template <class F>
bool Guarded(const std::string& what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Log::LogErrorFormat(kFlowTag, "{0} failed: {1}", what, e.what());
    }
    return false;
}

}  // namespace stalwyn::flow

namespace stalwyn::flow {

/// Keeps a state's stored continuations harmless once the state is gone: a continuation made by
/// Guard does nothing after the owner has been destroyed (a host that drops a machine while a
/// retry is still stored).
class Lifetime {
public:
    template <class F>
    std::function<void()> Guard(F call) const {
        return [alive = std::weak_ptr<char>(token_), call = std::move(call)] {
            if (alive.lock()) call();
        };
    }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>();
};

}  // namespace stalwyn::flow
