#pragma once
// A static, parameterless multicast event of the main update flow. Subscribing and unsubscribing
// are safe from any thread: the listener list is copied and replaced whole, under a lock held only
// for the swap. A raise calls the listeners registered when it starts, in subscription order, on
// the raising thread, with no lock held; a listener that throws is logged and the others still
// run.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace stalwyn {

class UpdateEvent {
public:
    explicit UpdateEvent(const char* name) : name_(name) {}
    UpdateEvent(const UpdateEvent&) = delete;
    UpdateEvent& operator=(const UpdateEvent&) = delete;

    /// A handle for Unsubscribe; unique over every event of the process.
    int Subscribe(std::function<void()> callback);
    void Unsubscribe(int handle);
    void Raise() const;
    bool IsEmpty() const;
    /// Drops every listener.
    void Clear();
    const char* name() const { return name_; }

private:
    using List = std::vector<std::pair<int, std::function<void()>>>;

    std::shared_ptr<const List> Snapshot() const;

    const char* name_;
    mutable std::mutex mutex_;
    std::shared_ptr<const List> listeners_ = std::make_shared<const List>();
};

}  // namespace stalwyn
