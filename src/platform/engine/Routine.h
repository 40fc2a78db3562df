#pragma once
// Routines: C++20 coroutines hosted on a component and resumed by the frame loop.
//
//   Routine Blink(Node& eye) {
//       co_await WaitForSeconds{0.2f};
//       eye.SetActive(false);
//       co_await NextFrame{};
//       eye.SetActive(true);
//   }
//   component.StartCoroutine(Blink(eye));
//
// A routine can await NextFrame, WaitForSeconds (scaled time), WaitForSecondsRealtime (unscaled),
// WaitUntil / WaitWhile (a predicate tested once per frame), any AsyncOperation, and another
// Routine (which then runs on the same host and is awaited to its end).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/AsyncOperation.h"

namespace stalwyn::engine {

class Routine;

/// Identifies a started routine for StopCoroutine; 0 is invalid.
struct RoutineHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
};

namespace detail {
/// Shared by a routine and whoever awaits it.
struct RoutineState {
    bool done = false;
};
}  // namespace detail

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// What the routine waits for; an empty function means "resume at the next pass".
    struct promise_type {
        std::function<bool()> ready;
        std::shared_ptr<detail::RoutineState> state = std::make_shared<detail::RoutineState>();
        /// A child routine started by `co_await child`; the scheduler adopts it.
        Routine* pendingChild = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        auto await_transform(NextFrame);
        auto await_transform(WaitForSeconds w);
        auto await_transform(WaitForSecondsRealtime w);
        auto await_transform(WaitUntil w);
        auto await_transform(WaitWhile w);
        auto await_transform(std::shared_ptr<AsyncOperation> op);
        template <class Op>
            requires std::is_base_of_v<AsyncOperation, Op>
        auto await_transform(std::shared_ptr<Op> op) {
            return await_transform(std::static_pointer_cast<AsyncOperation>(std::move(op)));
        }
        auto await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    /// The routine's end flag, shared with whoever runs it (null for an empty routine); it stays
    /// readable after the routine has been handed over and finished.
    std::shared_ptr<const detail::RoutineState> state() const {
        return handle_ ? handle_.promise().state : nullptr;
    }
    /// Hands the coroutine to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
/// Suspends and records the resume condition on the routine's promise.
struct WaitAwaiter {
    std::function<bool()> ready;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().ready = std::move(ready); }
    void await_resume() const noexcept {}
};
/// Frame count and clocks as the scheduler sees them (defined with the engine).
int64_t CurrentFrame();
double ScaledTime();
double UnscaledTime();
}  // namespace detail

inline auto Routine::promise_type::await_transform(NextFrame) {
    const int64_t frame = detail::CurrentFrame();
    return detail::WaitAwaiter{[frame] { return detail::CurrentFrame() > frame; }};
}
inline auto Routine::promise_type::await_transform(WaitForSeconds w) {
    const double until = detail::ScaledTime() + w.seconds;
    const int64_t frame = detail::CurrentFrame();
    return detail::WaitAwaiter{
        [until, frame] { return detail::CurrentFrame() > frame && detail::ScaledTime() >= until; }};
}
inline auto Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    const double until = detail::UnscaledTime() + w.seconds;
    const int64_t frame = detail::CurrentFrame();
    return detail::WaitAwaiter{
        [until, frame] { return detail::CurrentFrame() > frame && detail::UnscaledTime() >= until; }};
}
inline auto Routine::promise_type::await_transform(WaitUntil w) {
    return detail::WaitAwaiter{std::move(w.predicate)};
}
inline auto Routine::promise_type::await_transform(WaitWhile w) {
    return detail::WaitAwaiter{[p = std::move(w.predicate)] { return !p(); }};
}
inline auto Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
    return detail::WaitAwaiter{[op = std::move(op)] { return !op || op->isDone(); }};
}
inline auto Routine::promise_type::await_transform(Routine&& child) {
    struct ChildAwaiter {
        Routine child;
        bool await_ready() const noexcept { return !child.valid(); }
        void await_suspend(Routine::Handle h) {
            auto state = child.handle_.promise().state;
            h.promise().ready = [state] { return state->done; };
            h.promise().pendingChild = &child;
        }
        void await_resume() const noexcept {}
    };
    return ChildAwaiter{std::move(child)};
}

}  // namespace stalwyn::engine
