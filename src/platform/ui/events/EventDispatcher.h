#pragma once
// Base of everything that raises events: per event type a bridge holding listeners of both
// callback forms and capture listeners.
//
// Dispatch runs over the listeners present when it starts. A listener added during a dispatch
// runs from the next dispatch on; a listener removed during a dispatch (itself or another) is
// not called afterwards, also in that dispatch; disposing the dispatcher from a listener removes
// all of them. A listener that throws is logged and the others still run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/events/EventContext.h"
#include "platform/ui/events/EventType.h"

namespace stalwyn::ui {

using EventCallback0 = std::function<void()>;
using EventCallback1 = std::function<void(EventContext&)>;

/// Identity of a callback for removal by value (a script function and its table, say); an empty
/// key matches nothing.
struct CallbackKey {
    const void* first = nullptr;
    const void* second = nullptr;
    bool empty() const { return first == nullptr && second == nullptr; }
    bool operator==(const CallbackKey&) const = default;
};

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using ListenerId = uint64_t;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    ListenerId AddEventListener(EventType type, EventCallback1 callback, CallbackKey key = {});
    ListenerId AddEventListener(EventType type, EventCallback0 callback, CallbackKey key = {});
    /// Runs in the capture pass, from the stage down, before any bubbling listener.
    ListenerId AddCapture(EventType type, EventCallback1 callback, CallbackKey key = {});
    void RemoveEventListener(EventType type, ListenerId id);
    void RemoveEventListener(EventType type, const CallbackKey& key);
    void RemoveCapture(EventType type, const CallbackKey& key);
    /// Every listener of one type, bubbling and capture.
    void RemoveEventListeners(EventType type);
    /// Every listener of every type.
    void RemoveEventListeners();

    bool hasEventListeners(EventType type) const;
    /// True while listeners of `type` run on this dispatcher.
    bool isDispatching(EventType type) const;
    size_t listenerCount(EventType type) const;

    /// Calls this dispatcher's listeners of `type`. Returns whether a listener prevented the
    /// default.
    bool DispatchEvent(EventType type, EventData data = {}, const InputEvent* input = nullptr);
    /// Calls the capture listeners of the chain from the top down, then the listeners from here
    /// up the chain until one stops the propagation.
    bool BubbleEvent(EventType type, EventData data = {}, const InputEvent* input = nullptr);
    /// Dispatches an event object through the chain: the capture listeners from the top down,
    /// then the listeners from here up, until one stops the propagation. `afterBubble`, when
    /// given, runs after each dispatcher's bubbling listeners and before the stop is checked (the
    /// stage takes touch captures there).
    using BubbleStep = std::function<void(const std::shared_ptr<EventDispatcher>&)>;
    void BubbleWithContext(EventContext& context, const BubbleStep& afterBubble = nullptr);

    /// The dispatchers an event from here passes, this one first, and the strong references
    /// that keep them alive while it passes.
    struct BubblePath {
        std::vector<EventDispatcher*> chain;
        std::vector<std::shared_ptr<EventDispatcher>> keep;
        /// A dispatcher something else keeps alive for the whole bubble.
        void Add(EventDispatcher* d) { chain.push_back(d); }
        void AddHeld(std::shared_ptr<EventDispatcher> d) {
            Add(d.get());
            keep.push_back(std::move(d));
        }
        void clear() {
            chain.clear();
            keep.clear();
        }
    };
    /// Fills `path`. The display tree fills it with each display object and the UI object it
    /// belongs to, up to the stage. A display object below the top of its tree goes in by plain
    /// pointer: its parent holds it, and while a bubble is under way a container keeps every
    /// child it lets go of (KeepWhileBubbling). Everything else goes in held.
    virtual void CollectBubblePath(BubblePath& path);
    /// The same dispatchers, each held.
    void CollectBubbleChain(std::vector<std::shared_ptr<EventDispatcher>>& chain);
    /// For a container letting go of a child: while a bubble is under way on this thread, the
    /// child is held until the last one ends, so no bubble's path is left pointing at it.
    static void KeepWhileBubbling(const std::shared_ptr<EventDispatcher>& released);

    /// Runs the listeners of one pass on this dispatcher; used by the stage and by bubbling. In
    /// the bubbling pass the listeners that take the context run first, then the sound event of
    /// that form, then the listeners without argument and their sound event; with a click delay
    /// a dispatch that comes sooner than the delay after the last accepted one does nothing.
    void CallListeners(EventContext& context, bool capture);

    // --- per event type: sound events and click debounce --------------------------------------
    /// The sound event played after the listeners of one form (`withContext`), replacing the
    /// earlier one; none plays nothing.
    void SetSoundEvent(EventType type, bool withContext, std::optional<std::string> soundEvent);
    std::optional<std::string> soundEvent(EventType type, bool withContext) const;
    /// Milliseconds a dispatch of `type` must wait after the last accepted one; 0 turns it off
    /// (the time of the last one is kept).
    void SetClickDelay(EventType type, int32_t milliseconds);
    int32_t clickDelay(EventType type) const;

    /// True for the UI objects (not bare display objects).
    virtual bool isUiObject() const { return false; }

    /// Where sound events go (the layer above plays them); the clock of the debounce in Unix
    /// milliseconds; the hook told of every click and touch begin of a UI object with listeners.
    static inline std::function<void(const std::string& soundEvent)> soundHook;
    static inline std::function<int64_t()> clock;
    static inline std::function<void(const std::string& type, EventDispatcher& sender)> guiEventHook;

private:
    struct Entry {
        ListenerId id = 0;
        EventCallback1 callback1;
        EventCallback0 callback0;
        CallbackKey key;
        bool removed = false;
    };
    struct Bridge {
        // Each entry has its own place, so one keeps running while listeners are added.
        std::vector<std::unique_ptr<Entry>> listeners;
        std::vector<std::unique_ptr<Entry>> captures;
        int dispatching = 0;
        bool dirty = false;
        std::optional<std::string> sound0;  // after the listeners without argument
        std::optional<std::string> sound1;  // after the listeners taking the context
        int64_t lastClickTime = 0;
        int32_t clickDelay = 0;
    };

    struct TypedBridge {
        EventType type;
        std::unique_ptr<Bridge> bridge;
    };

    Bridge* Find(EventType type) const;
    /// CallListeners on a bridge of this dispatcher, which the caller keeps alive.
    void RunListeners(Bridge& bridge, EventContext& context, bool capture);
    /// The click delay's gate and the hook told of clicks, before a bubbling pass; false drops
    /// the dispatch.
    bool Admit(Bridge& bridge, const EventContext& context);
    /// Runs the live listeners of one form (taking the context or not) among the first `count`;
    /// returns whether any ran and sets `otherForm` when one of the other form was passed.
    static bool RunForm(std::vector<std::unique_ptr<Entry>>& list, size_t count, EventContext& context,
                        bool withContext, bool& otherForm);
    Bridge& Get(EventType type);
    ListenerId Add(Bridge& bridge, bool capture, EventCallback1 c1, EventCallback0 c0, CallbackKey key);
    static void MarkRemoved(Bridge& bridge, std::vector<std::unique_ptr<Entry>>& list, const auto& match);
    void Compact(Bridge& bridge);

    // Bridges are never dropped while the dispatcher lives: a running listener list stays put.
    std::vector<TypedBridge> bridges_;
    ListenerId nextId_ = 1;
    // Capture entries held by all bridges: a bubble passes a dispatcher without any at once.
    size_t captureEntries_ = 0;
};

}  // namespace stalwyn::ui
