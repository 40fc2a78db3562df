#pragma once
// Callback slots that never register a handler twice and that a failing handler cannot break.
//
// A `Callback<R(A...)>` is one handler with an identity: copies of it are the same handler, two
// callbacks made separately are different ones, so a slot can find the handler it is asked to
// remove. A `Delegate` is a slot's list of handlers in the order added. `SafeAction` and
// `SafeFunc` wrap one slot: `+` moves a handler to the end (it is never in the list twice), `-`
// removes its last occurrence, and `SafeInvoke` calls the list.
//
// Invoking actions: every handler runs; one that throws is reported on the engine console and
// the ones after it still run, so a failing subscriber neither stops its caller nor the other
// subscribers. Invoking functions: every function runs in order and the last one's result comes
// back; an exception reaches the caller; an empty slot gives the result type's default value.
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/device/Console.h"

namespace stalwyn::environment {

template <class Sig>
class Callback;

template <class R, class... A>
class Callback<R(A...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                                std::is_invocable_r_v<R, F&, A...>>>
    Callback(F f) : fn_(std::make_shared<const std::function<R(A...)>>(std::move(f))) {}

    explicit operator bool() const { return fn_ != nullptr; }
    R operator()(A... args) const { return (*fn_)(std::forward<A>(args)...); }
    bool operator==(const Callback& other) const { return fn_ == other.fn_; }

private:
    std::shared_ptr<const std::function<R(A...)>> fn_;
};

/// A slot's handlers, in the order they were added; empty is "null".
template <class Sig>
class Delegate {
public:
    using Handler = Callback<Sig>;
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    Delegate(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }

    bool empty() const { return handlers_.empty(); }
    const std::vector<Handler>& handlers() const { return handlers_; }

    /// Removes the handler's last occurrence; false when it was not there.
    bool RemoveLast(const Handler& handler) {
        for (size_t i = handlers_.size(); i-- > 0;)
            if (handlers_[i] == handler) {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }
    void Append(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }

private:
    std::vector<Handler> handlers_;
};

namespace detail {
inline void ReportHandlerFailure(const std::exception& e) { engine::Console::LogException(e); }
inline void ReportHandlerFailure() {
    engine::Console::Write(engine::LogType::Exception, "unknown exception in an event handler");
}
}  // namespace detail

struct EventExtension {
    /// Calls every handler; a throwing one is reported and the others still run. Nothing for an
    /// empty slot.
    template <class... A, class... P>
    static void SafeInvoke(const Delegate<void(A...)>& action, P&&... args) {
        if (action.empty()) return;
        // A handler may change the slot it is called from: call the list as it stood.
        const std::vector<Callback<void(A...)>> handlers = action.handlers();
        for (const auto& h : handlers) {
            try {
                h(args...);
            } catch (const std::exception& e) {
                detail::ReportHandlerFailure(e);
            } catch (...) {
                detail::ReportHandlerFailure();
            }
        }
    }
    template <class... A, class... P>
    static void SafeInvoke(const Callback<void(A...)>& action, P&&... args) {
        SafeInvoke(Delegate<void(A...)>(action), std::forward<P>(args)...);
    }

    /// The last function's result, or R's default for an empty slot; exceptions reach the caller.
    template <class R, class... A, class... P>
        requires(!std::is_void_v<R>)
    static R SafeInvoke(const Delegate<R(A...)>& func, P&&... args) {
        if (func.empty()) return R{};
        const std::vector<Callback<R(A...)>> handlers = func.handlers();
        R result{};
        for (const auto& h : handlers) result = h(args...);
        return result;
    }
    template <class R, class... A, class... P>
        requires(!std::is_void_v<R>)
    static R SafeInvoke(const Callback<R(A...)>& func, P&&... args) {
        if (!func) return R{};
        return func(std::forward<P>(args)...);
    }
};

/// One slot; `Sig` is void(A...) for actions and R(A...) for functions.
template <class Sig>
class SafeSlot {
public:
    using Handler = Callback<Sig>;
    SafeSlot() = default;
    SafeSlot(Delegate<Sig> act) : act(std::move(act)) {}
    SafeSlot(Handler handler) : act(std::move(handler)) {}
    operator const Delegate<Sig>&() const { return act; }

    /// The handler moved to the end of the list (in it once).
    friend SafeSlot operator+(SafeSlot slot, const Handler& handler) {
        slot.act.RemoveLast(handler);
        slot.act.Append(handler);
        return slot;
    }
    /// The handler's last occurrence removed.
    friend SafeSlot operator-(SafeSlot slot, const Handler& handler) {
        slot.act.RemoveLast(handler);
        return slot;
    }
    SafeSlot& operator+=(const Handler& handler) { return *this = *this + handler; }
    SafeSlot& operator-=(const Handler& handler) { return *this = *this - handler; }

    template <class... P>
    auto SafeInvoke(P&&... args) const {
        return EventExtension::SafeInvoke(act, std::forward<P>(args)...);
    }
    bool IsNull() const { return act.empty(); }
    void Dispose() { act = Delegate<Sig>(); }

    Delegate<Sig> act;
};

/// An action slot with 0 to 6 arguments.
template <class... T>
    requires(sizeof...(T) <= 6)
using SafeAction = SafeSlot<void(T...)>;
/// A function slot with 0 to 4 arguments and the result type last.
template <class... T>
struct SafeFuncOf;
template <class R>
struct SafeFuncOf<R> {
    using type = SafeSlot<R()>;
};
template <class A1, class R>
struct SafeFuncOf<A1, R> {
    using type = SafeSlot<R(A1)>;
};
template <class A1, class A2, class R>
struct SafeFuncOf<A1, A2, R> {
    using type = SafeSlot<R(A1, A2)>;
};
template <class A1, class A2, class A3, class R>
struct SafeFuncOf<A1, A2, A3, R> {
    using type = SafeSlot<R(A1, A2, A3)>;
};
template <class A1, class A2, class A3, class A4, class R>
struct SafeFuncOf<A1, A2, A3, A4, R> {
    using type = SafeSlot<R(A1, A2, A3, A4)>;
};
template <class... T>
using SafeFunc = typename SafeFuncOf<T...>::type;

/// The framework's static event holders; nothing in the client raises them.
namespace events {
struct Common {
    /// Scenes switch their simple environment source's fog with it.
    static inline SafeAction<bool> IsOpenFog;
};
}  // namespace events

}  // namespace stalwyn::environment
