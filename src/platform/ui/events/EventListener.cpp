/*
 * Passes each operation on one event type's listeners to the dispatcher that holds them, locking
 * the weak reference for the length of the call. That strong reference keeps the dispatcher alive
 * even when a listener run by the call drops the last other one. Once the dispatcher is gone,
 * changes do nothing and queries answer as for an event without listeners.
 */
#include "platform/ui/events/EventListener.h"

namespace stalwyn::ui {

// Returns 0 once the owner is gone; the dispatcher's own ids start counting at 1.
EventDispatcher::ListenerId EventListener::Add(EventCallback1 callback, CallbackKey key) {
    auto o = owner_.lock();
    return o ? o->AddEventListener(type_, std::move(callback), key) : 0;
}

EventDispatcher::ListenerId EventListener::Add(EventCallback0 callback, CallbackKey key) {
    auto o = owner_.lock();
    return o ? o->AddEventListener(type_, std::move(callback), key) : 0;
}

void EventListener::Remove(EventDispatcher::ListenerId id) {
    if (auto o = owner_.lock()) o->RemoveEventListener(type_, id);
}

void EventListener::Remove(const CallbackKey& key) {
    if (auto o = owner_.lock()) o->RemoveEventListener(type_, key);
}

EventDispatcher::ListenerId EventListener::AddCapture(EventCallback1 callback, CallbackKey key) {
    auto o = owner_.lock();
    return o ? o->AddCapture(type_, std::move(callback), key) : 0;
}

void EventListener::RemoveCapture(const CallbackKey& key) {
    if (auto o = owner_.lock()) o->RemoveCapture(type_, key);
}

// Clearing comes first, so capture listeners, listeners of the other form and both sound events go
// too, even when the callback is empty.
void EventListener::Set(EventCallback1 callback, CallbackKey key) {
    Clear();
    if (callback) Add(std::move(callback), key);
}

void EventListener::Set(EventCallback0 callback, CallbackKey key) {
    Clear();
    if (callback) Add(std::move(callback), key);
}

// Sound events are stored per callback form, so both are reset. The click delay is left as it was.
void EventListener::Clear() {
    if (auto o = owner_.lock()) {
        o->RemoveEventListeners(type_);
        o->SetSoundEvent(type_, false, std::nullopt);
        o->SetSoundEvent(type_, true, std::nullopt);
    }
}

int32_t EventListener::clickDelay() const {
    auto o = owner_.lock();
    return o ? o->clickDelay(type_) : 0;
}

void EventListener::setClickDelay(int32_t milliseconds) {
    if (auto o = owner_.lock()) o->SetClickDelay(type_, milliseconds);
}

bool EventListener::isEmpty() const {
    auto o = owner_.lock();
    return !o || !o->hasEventListeners(type_);
}

bool EventListener::isDispatching() const {
    auto o = owner_.lock();
    return o && o->isDispatching(type_);
}

bool EventListener::Call(EventData data) {
    auto o = owner_.lock();
    return o ? o->DispatchEvent(type_, std::move(data)) : false;
}

bool EventListener::BubbleCall(EventData data) {
    auto o = owner_.lock();
    return o ? o->BubbleEvent(type_, std::move(data)) : false;
}

}  // namespace stalwyn::ui
