#include "platform/ui/events/EventDispatcher.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/engine/Console.h"
#include "platform/ui/events/EventTypes.h"

namespace stalwyn::ui {

EventDispatcher::Bridge* EventDispatcher::Find(std::string_view type) const {
    for (const auto& b : bridges_)
        if (b->type == type) return b.get();
    return nullptr;
}

EventDispatcher::Bridge& EventDispatcher::Get(std::string_view type) {
    if (Bridge* b = Find(type)) return *b;
    bridges_.push_back(std::make_unique<Bridge>());
    bridges_.back()->type = std::string(type);
    return *bridges_.back();
}

EventDispatcher::ListenerId EventDispatcher::Add(Bridge& bridge, bool capture, EventCallback1 c1,
                                                 EventCallback0 c0, CallbackKey key) {
    auto& list = capture ? bridge.captures : bridge.listeners;
    // The same keyed callback is held once.
    if (!key.empty())
        for (const Entry& e : list)
            if (!e.removed && e.key == key) return e.id;
    Entry entry;
    entry.id = nextId_++;
    entry.callback1 = std::move(c1);
    entry.callback0 = std::move(c0);
    entry.key = key;
    list.push_back(std::move(entry));
    return list.back().id;
}

EventDispatcher::ListenerId EventDispatcher::AddEventListener(std::string_view type, EventCallback1 callback,
                                                              CallbackKey key) {
    if (!callback) return 0;
    return Add(Get(type), false, std::move(callback), nullptr, key);
}

EventDispatcher::ListenerId EventDispatcher::AddEventListener(std::string_view type, EventCallback0 callback,
                                                              CallbackKey key) {
    if (!callback) return 0;
    return Add(Get(type), false, nullptr, std::move(callback), key);
}

EventDispatcher::ListenerId EventDispatcher::AddCapture(std::string_view type, EventCallback1 callback,
                                                        CallbackKey key) {
    if (!callback) return 0;
    return Add(Get(type), true, std::move(callback), nullptr, key);
}

void EventDispatcher::MarkRemoved(Bridge& bridge, std::deque<Entry>& list, const auto& match) {
    for (Entry& e : list) {
        if (e.removed || !match(e)) continue;
        e.removed = true;
        // Drop the callback at once unless it may be running: what it holds is released.
        if (bridge.dispatching == 0) {
            e.callback0 = nullptr;
            e.callback1 = nullptr;
        }
        bridge.dirty = true;
    }
    if (bridge.dispatching == 0) Compact(bridge);
}

void EventDispatcher::Compact(Bridge& bridge) {
    if (!bridge.dirty) return;
    auto gone = [](const Entry& e) { return e.removed; };
    std::erase_if(bridge.listeners, gone);
    std::erase_if(bridge.captures, gone);
    bridge.dirty = false;
}

void EventDispatcher::RemoveEventListener(std::string_view type, ListenerId id) {
    if (Bridge* b = Find(type)) {
        MarkRemoved(*b, b->listeners, [id](const Entry& e) { return e.id == id; });
        MarkRemoved(*b, b->captures, [id](const Entry& e) { return e.id == id; });
    }
}

void EventDispatcher::RemoveEventListener(std::string_view type, const CallbackKey& key) {
    if (key.empty()) return;
    if (Bridge* b = Find(type)) MarkRemoved(*b, b->listeners, [&key](const Entry& e) { return e.key == key; });
}

void EventDispatcher::RemoveCapture(std::string_view type, const CallbackKey& key) {
    if (key.empty()) return;
    if (Bridge* b = Find(type)) MarkRemoved(*b, b->captures, [&key](const Entry& e) { return e.key == key; });
}

void EventDispatcher::RemoveEventListeners(std::string_view type) {
    if (Bridge* b = Find(type)) {
        MarkRemoved(*b, b->listeners, [](const Entry&) { return true; });
        MarkRemoved(*b, b->captures, [](const Entry&) { return true; });
    }
}

void EventDispatcher::RemoveEventListeners() {
    for (auto& b : bridges_) {
        MarkRemoved(*b, b->listeners, [](const Entry&) { return true; });
        MarkRemoved(*b, b->captures, [](const Entry&) { return true; });
    }
}

bool EventDispatcher::hasEventListeners(std::string_view type) const {
    return listenerCount(type) > 0;
}

size_t EventDispatcher::listenerCount(std::string_view type) const {
    const Bridge* b = Find(type);
    if (!b) return 0;
    size_t n = 0;
    for (const Entry& e : b->listeners) n += e.removed ? 0 : 1;
    for (const Entry& e : b->captures) n += e.removed ? 0 : 1;
    return n;
}

bool EventDispatcher::isDispatching(std::string_view type) const {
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

void EventDispatcher::RunListeners(Bridge& held, EventContext& context, bool capture) {
    Bridge* bridge = &held;
    auto& list = capture ? bridge->captures : bridge->listeners;
    if (list.empty()) return;
    context.sender = this;
    ++bridge->dispatching;
    struct Leave {
        Bridge* b;
        ~Leave() {
            if (--b->dispatching == 0 && b->dirty) {
                for (auto* l : {&b->listeners, &b->captures})
                    for (Entry& e : *l)
                        if (e.removed) e.callback0 = nullptr, e.callback1 = nullptr;
                Compact(*b);
            }
        }
    } leave{bridge};
    const size_t count = list.size();
    auto run = [&](bool withContext) {
        bool any = false;
        for (size_t i = 0; i < count && i < list.size(); ++i) {
            Entry& e = list[i];
            if (e.removed) continue;
            if (capture) {
                any = true;
            } else if (withContext != static_cast<bool>(e.callback1)) {
                continue;
            } else {
                any = true;
            }
            try {
                if (e.callback1)
                    e.callback1(context);
                else if (e.callback0)
                    e.callback0();
            } catch (const std::exception& ex) {
                engine::Console::LogException(ex);
            }
        }
        return any;
    };
    if (capture) {
        run(true);
        return;
    }
    if (bridge->clickDelay >= 1) {
        const int64_t now = clock ? clock() : NowMilliseconds();
        if (bridge->lastClickTime >= 1 && bridge->lastClickTime + bridge->clickDelay > now) return;
        bridge->lastClickTime = now;
    }
    if (guiEventHook && isUiObject() && (context.type == events::kClick || context.type == events::kTouchBegin)) {
        try {
            guiEventHook(context.type, *this);
        } catch (const std::exception& ex) {
            engine::Console::LogException(ex);
        }
    }
    // Read before the listeners run: one of them may change the sound events.
    const auto sound1 = bridge->sound1;
    const auto sound0 = bridge->sound0;
    if (run(true) && sound1 && soundHook) soundHook(*sound1);
    if (run(false) && sound0 && soundHook) soundHook(*sound0);
}

void EventDispatcher::SetSoundEvent(std::string_view type, bool withContext, std::optional<std::string> soundEvent) {
    (withContext ? Get(type).sound1 : Get(type).sound0) = std::move(soundEvent);
}

std::optional<std::string> EventDispatcher::soundEvent(std::string_view type, bool withContext) const {
    const Bridge* b = Find(type);
    if (!b) return std::nullopt;
    return withContext ? b->sound1 : b->sound0;
}

void EventDispatcher::SetClickDelay(std::string_view type, int32_t milliseconds) {
    Get(type).clickDelay = milliseconds;
}

int32_t EventDispatcher::clickDelay(std::string_view type) const {
    const Bridge* b = Find(type);
    return b ? b->clickDelay : 0;
}

bool EventDispatcher::DispatchEvent(std::string_view type, EventData data, const InputEvent* input) {
    // Nothing listens: no context to build (CallListeners would return at once).
    const Bridge* bridge = Find(type);
    if (!bridge || bridge->listeners.empty()) return false;
    EventContext context;
    context.type = std::string(type);
    context.data = std::move(data);
    if (input) context.inputEvent = *input;
    context.initiator = weak_from_this().lock();
    CallListeners(context, false);
    return context.isDefaultPrevented;
}

bool EventDispatcher::BubbleEvent(std::string_view type, EventData data, const InputEvent* input) {
    EventContext context;
    context.type = std::string(type);
    context.data = std::move(data);
    if (input) context.inputEvent = *input;
    context.initiator = weak_from_this().lock();
    BubbleWithContext(context);
    return context.isDefaultPrevented;
}

namespace {
/// Chains of finished bubbles, kept for the next ones (a listener may bubble another event
/// while one is under way, so each bubble takes its own).
thread_local std::vector<std::vector<std::shared_ptr<EventDispatcher>>> spareChains;
}  // namespace

void EventDispatcher::BubbleWithContext(EventContext& context, const BubbleStep& afterBubble) {
    std::vector<std::shared_ptr<EventDispatcher>> chain;
    if (!spareChains.empty()) {
        chain = std::move(spareChains.back());
        spareChains.pop_back();
    }
    struct Return {
        std::vector<std::shared_ptr<EventDispatcher>>& chain;
        ~Return() {
            chain.clear();
            if (spareChains.size() < 8) spareChains.push_back(std::move(chain));
        }
    } giveBack{chain};
    CollectBubbleChain(chain);
    // The chain holds every dispatcher, so none goes away while its listeners run. Bridges are
    // never dropped: when no capture listener ran (which could add a bridge or change the
    // context's type), the bridges found in the capture pass serve the bubbling pass.
    Bridge* found[16];
    bool cached = chain.size() <= std::size(found);
    for (size_t i = chain.size(); i-- > 0;) {
        Bridge* bridge = chain[i]->Find(context.type);
        if (cached) found[i] = bridge;
        if (bridge && !bridge->captures.empty()) {
            cached = false;
            chain[i]->RunListeners(*bridge, context, true);
        }
        if (context.stopsPropagation()) return;
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        EventDispatcher& d = *chain[i];
        Bridge* bridge = cached ? found[i] : d.Find(context.type);
        if (bridge) d.RunListeners(*bridge, context, false);
        if (afterBubble) afterBubble(chain[i]);
        if (context.stopsPropagation()) return;
    }
}

void EventDispatcher::CollectBubbleChain(std::vector<std::shared_ptr<EventDispatcher>>& chain) {
    if (auto self = weak_from_this().lock()) chain.push_back(std::move(self));
}

}  // namespace stalwyn::ui
