#include "platform/ui/events/EventDispatcher.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/device/Console.h"
#include "platform/ui/events/EventTypes.h"

namespace stalwyn::ui {

EventDispatcher::Bridge* EventDispatcher::Find(EventType type) const {
    for (const TypedBridge& slot : bridges_)
        if (slot.type == type) return slot.bridge.get();
    return nullptr;
}

EventDispatcher::Bridge& EventDispatcher::Get(EventType type) {
    if (Bridge* b = Find(type)) return *b;
    bridges_.push_back({type, std::make_unique<Bridge>()});
    return *bridges_.back().bridge;
}

EventDispatcher::ListenerId EventDispatcher::Add(Bridge& bridge, bool capture, EventCallback1 c1,
                                                 EventCallback0 c0, CallbackKey key) {
    auto& list = capture ? bridge.captures : bridge.listeners;
    // The same keyed callback is held once.
    if (!key.empty())
        for (const auto& e : list)
            if (!e->removed && e->key == key) return e->id;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->callback1 = std::move(c1);
    entry->callback0 = std::move(c0);
    entry->key = key;
    list.push_back(std::move(entry));
    if (capture) ++captureEntries_;
    return list.back()->id;
}

EventDispatcher::ListenerId EventDispatcher::AddEventListener(EventType type, EventCallback1 callback,
                                                              CallbackKey key) {
    if (!callback) return 0;
    return Add(Get(type), false, std::move(callback), nullptr, key);
}

EventDispatcher::ListenerId EventDispatcher::AddEventListener(EventType type, EventCallback0 callback,
                                                              CallbackKey key) {
    if (!callback) return 0;
    return Add(Get(type), false, nullptr, std::move(callback), key);
}

EventDispatcher::ListenerId EventDispatcher::AddCapture(EventType type, EventCallback1 callback,
                                                        CallbackKey key) {
    if (!callback) return 0;
    return Add(Get(type), true, std::move(callback), nullptr, key);
}

void EventDispatcher::MarkRemoved(Bridge& bridge, std::vector<std::unique_ptr<Entry>>& list,
                                  const auto& match) {
    for (auto& held : list) {
        Entry& e = *held;
        if (e.removed || !match(e)) continue;
        e.removed = true;
        // Drop the callback at once unless it may be running: what it holds is released.
        if (bridge.dispatching == 0) {
            e.callback0 = nullptr;
            e.callback1 = nullptr;
        }
        bridge.dirty = true;
    }
}

void EventDispatcher::Compact(Bridge& bridge) {
    if (!bridge.dirty) return;
    auto gone = [](const std::unique_ptr<Entry>& e) { return e->removed; };
    std::erase_if(bridge.listeners, gone);
    captureEntries_ -= std::erase_if(bridge.captures, gone);
    bridge.dirty = false;
}

void EventDispatcher::RemoveEventListener(EventType type, ListenerId id) {
    if (Bridge* b = Find(type)) {
        MarkRemoved(*b, b->listeners, [id](const Entry& e) { return e.id == id; });
        MarkRemoved(*b, b->captures, [id](const Entry& e) { return e.id == id; });
        if (b->dispatching == 0) Compact(*b);
    }
}

void EventDispatcher::RemoveEventListener(EventType type, const CallbackKey& key) {
    if (key.empty()) return;
    if (Bridge* b = Find(type)) {
        MarkRemoved(*b, b->listeners, [&key](const Entry& e) { return e.key == key; });
        if (b->dispatching == 0) Compact(*b);
    }
}

void EventDispatcher::RemoveCapture(EventType type, const CallbackKey& key) {
    if (key.empty()) return;
    if (Bridge* b = Find(type)) {
        MarkRemoved(*b, b->captures, [&key](const Entry& e) { return e.key == key; });
        if (b->dispatching == 0) Compact(*b);
    }
}

void EventDispatcher::RemoveEventListeners(EventType type) {
    if (Bridge* b = Find(type)) {
        MarkRemoved(*b, b->listeners, [](const Entry&) { return true; });
        MarkRemoved(*b, b->captures, [](const Entry&) { return true; });
        if (b->dispatching == 0) Compact(*b);
    }
}

void EventDispatcher::RemoveEventListeners() {
    for (auto& slot : bridges_) {
        Bridge& b = *slot.bridge;
        MarkRemoved(b, b.listeners, [](const Entry&) { return true; });
        MarkRemoved(b, b.captures, [](const Entry&) { return true; });
        if (b.dispatching == 0) Compact(b);
    }
}

bool EventDispatcher::hasEventListeners(EventType type) const {
    return listenerCount(type) > 0;
}

size_t EventDispatcher::listenerCount(EventType type) const {
    const Bridge* b = Find(type);
    if (!b) return 0;
    size_t n = 0;
    for (const auto& e : b->listeners) n += e->removed ? 0 : 1;
    for (const auto& e : b->captures) n += e->removed ? 0 : 1;
    return n;
}

bool EventDispatcher::isDispatching(EventType type) const {
    const Bridge* b = Find(type);
    return b && b->dispatching > 0;
}

namespace {
int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

void EventDispatcher::CallListeners(EventContext& context, bool capture) {
    Bridge* bridge = Find(context.type);
    if (!bridge || (capture ? bridge->captures : bridge->listeners).empty()) return;
    // Keeps this dispatcher alive while its listeners run, also when one disposes its owner.
    auto keep = weak_from_this().lock();
    RunListeners(*bridge, context, capture);
}

namespace {
void Call(EventCallback1& withContext, EventCallback0& without, EventContext& context) {
    try {
        if (withContext)
            withContext(context);
        else if (without)
            without();
    } catch (const std::exception& ex) {
        engine::Console::LogException(ex);
    }
}
}  // namespace

bool EventDispatcher::Admit(Bridge& bridge, const EventContext& context) {
    if (bridge.clickDelay >= 1) {
        const int64_t now = clock ? clock() : NowMilliseconds();
        if (bridge.lastClickTime >= 1 && bridge.lastClickTime + bridge.clickDelay > now) return false;
        bridge.lastClickTime = now;
    }
    if (guiEventHook && isUiObject() && (context.type == events::kClick || context.type == events::kTouchBegin)) {
        try {
            guiEventHook(context.type, *this);
        } catch (const std::exception& ex) {
            engine::Console::LogException(ex);
        }
    }
    return true;
}

inline bool EventDispatcher::RunForm(std::vector<std::unique_ptr<Entry>>& list, size_t count, EventContext& context,
                              bool withContext, bool& otherForm) {
    bool ran = false;
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *list[i];
        if (e.removed) continue;
        if (static_cast<bool>(e.callback1) != withContext) {
            otherForm = true;
            continue;
        }
        ran = true;
        Call(e.callback1, e.callback0, context);
    }
    return ran;
}

void EventDispatcher::RunListeners(Bridge& bridge, EventContext& context, bool capture) {
    auto& list = capture ? bridge.captures : bridge.listeners;
    // Listeners added from here on wait for the next dispatch; the list never shrinks while
    // it is dispatching, and each entry keeps its place while the list grows.
    const size_t count = list.size();
    if (count == 0) return;
    context.sender = this;
    ++bridge.dispatching;
    struct Leave {
        EventDispatcher* d;
        Bridge* b;
        ~Leave() {
            if (--b->dispatching == 0 && b->dirty) d->Compact(*b);
        }
    } leave{this, &bridge};
    if (capture) {
        for (size_t i = 0; i < count; ++i)
            if (Entry& e = *list[i]; !e.removed) Call(e.callback1, e.callback0, context);
        return;
    }
    if ((bridge.clickDelay >= 1 || guiEventHook) && !Admit(bridge, context)) return;
    // The listeners taking the context, then those without argument, each form followed by
    // its sound event.
    if (bridge.sound0 || bridge.sound1) [[unlikely]] {
        // Read before the listeners run: one of them may change the sound events.
        const std::optional<std::string> sound1 = bridge.sound1, sound0 = bridge.sound0;
        bool anyWithout = false;
        if (RunForm(list, count, context, true, anyWithout) && sound1 && soundHook) soundHook(*sound1);
        if (anyWithout && RunForm(list, count, context, false, anyWithout) && sound0 && soundHook) soundHook(*sound0);
        return;
    }
    bool anyWithout = false;
    RunForm(list, count, context, true, anyWithout);
    if (anyWithout) RunForm(list, count, context, false, anyWithout);
}

void EventDispatcher::SetSoundEvent(EventType type, bool withContext, std::optional<std::string> soundEvent) {
    (withContext ? Get(type).sound1 : Get(type).sound0) = std::move(soundEvent);
}

std::optional<std::string> EventDispatcher::soundEvent(EventType type, bool withContext) const {
    const Bridge* b = Find(type);
    if (!b) return std::nullopt;
    return withContext ? b->sound1 : b->sound0;
}

void EventDispatcher::SetClickDelay(EventType type, int32_t milliseconds) {
    Get(type).clickDelay = milliseconds;
}

int32_t EventDispatcher::clickDelay(EventType type) const {
    const Bridge* b = Find(type);
    return b ? b->clickDelay : 0;
}

bool EventDispatcher::DispatchEvent(EventType type, EventData data, const InputEvent* input) {
    // Nothing listens: no context to build (CallListeners would return at once).
    const Bridge* bridge = Find(type);
    if (!bridge || bridge->listeners.empty()) return false;
    EventContext context;
    context.type = type;
    context.data = std::move(data);
    if (input) context.inputEvent = *input;
    context.initiator = weak_from_this().lock();
    CallListeners(context, false);
    return context.isDefaultPrevented;
}

bool EventDispatcher::BubbleEvent(EventType type, EventData data, const InputEvent* input) {
    EventContext context;
    context.type = type;
    context.data = std::move(data);
    if (input) context.inputEvent = *input;
    context.initiator = weak_from_this().lock();
    BubbleWithContext(context);
    return context.isDefaultPrevented;
}

namespace {
using BubblePath = EventDispatcher::BubblePath;

/// What bubbles on this thread share. A listener may bubble another event while one is under
/// way, so each bubble under way has its own path, kept for the next bubble at that depth. While
/// any bubble is under way the children containers let go of wait in `released`.
struct BubbleState {
    std::vector<std::unique_ptr<BubblePath>> paths;
    size_t depth = 0;
    std::vector<std::shared_ptr<EventDispatcher>> released;
};
thread_local BubbleState bubbleState;
}  // namespace

void EventDispatcher::KeepWhileBubbling(const std::shared_ptr<EventDispatcher>& released) {
    if (BubbleState& state = bubbleState; state.depth > 0 && released) state.released.push_back(released);
}

void EventDispatcher::BubbleWithContext(EventContext& context, const BubbleStep& afterBubble) {
    BubbleState& state = bubbleState;
    if (state.depth == state.paths.size()) state.paths.push_back(std::make_unique<BubblePath>());
    BubblePath& path = *state.paths[state.depth++];
    struct End {
        BubbleState& state;
        BubblePath& path;
        ~End() {
            path.clear();
            if (--state.depth > 0 || state.released.empty()) return;
            // Released last: a destructor may bubble again, and that one keeps its own.
            auto released = std::move(state.released);
            state.released.clear();
        }
    } end{state, path};
    CollectBubblePath(path);
    const std::vector<EventDispatcher*>& chain = path.chain;
    // Nothing on the path goes away while its listeners run. Each pass looks the bridge up when
    // it gets there: a listener on the way may add one, or change the context's type.
    // Without capture listeners on the path no capture listener runs, so none can be added on
    // the way: the pass is skipped.
    size_t captures = 0;
    for (const EventDispatcher* d : chain) captures |= d->captureEntries_;
    if (captures == 0 && !chain.empty() && context.stopsPropagation()) return;
    for (size_t i = captures != 0 ? chain.size() : 0; i-- > 0;) {
        EventDispatcher& d = *chain[i];
        // A dispatcher without any capture listener has no bridge to look up.
        if (d.captureEntries_ != 0)
            if (Bridge* bridge = d.Find(context.type); bridge && !bridge->captures.empty())
                d.RunListeners(*bridge, context, true);
        if (context.stopsPropagation()) return;
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        EventDispatcher& d = *chain[i];
        if (Bridge* bridge = d.Find(context.type)) d.RunListeners(*bridge, context, false);
        if (afterBubble) afterBubble(d.weak_from_this().lock());
        if (context.stopsPropagation()) return;
    }
}

void EventDispatcher::CollectBubblePath(BubblePath& path) {
    if (auto self = weak_from_this().lock()) path.AddHeld(std::move(self));
}

void EventDispatcher::CollectBubbleChain(std::vector<std::shared_ptr<EventDispatcher>>& chain) {
    BubblePath path;
    CollectBubblePath(path);
    for (EventDispatcher* d : path.chain)
        if (auto held = d->weak_from_this().lock()) chain.push_back(std::move(held));
}

}  // namespace stalwyn::ui
