/*
 * Runs keyed callbacks at intervals, with one timer per key. Remove only marks an entry and Update
 * erases it after its loop, so callbacks may add or remove timers freely.
 */
#include "platform/ui/display/Timers.h"

#include <exception>

#include "platform/device/Console.h"

namespace stalwyn::ui {

void Timers::Add(float interval, int repeat, Key key, Callback callback) {
    Remove(key);
    if (!callback) return;
    entries_.push_back(std::make_shared<Entry>(Entry{key, interval < 0 ? 0 : interval, repeat, 0.0f,
                                                     std::move(callback)}));
}

bool Timers::Exists(Key key) const {
    for (const auto& e : entries_)
        if (!e->removed && e->key == key) return true;
    return false;
}

void Timers::Remove(Key key) {
    for (auto& e : entries_)
        if (!e->removed && e->key == key) e->removed = true;
}

size_t Timers::count() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e->removed ? 0 : 1;
    return n;
}

void Timers::Update(float seconds) {
    // A snapshot: timers added by a callback start with the next update.
    const auto due = entries_;
    for (const auto& e : due) {
        if (e->removed) continue;
        e->elapsed += seconds;
        if (e->elapsed < e->interval) continue;
        // The excess carries over and a timer fires at most once per update: with interval 1, an
        // elapsed 2.5 fires and leaves 1.5, which fires again next time.
        e->elapsed = e->interval > 0 ? e->elapsed - e->interval : 0.0f;
        // A repeat of 0 or less never runs out. Marking the last run before the callback lets it
        // add its own key again.
        if (e->repeat > 0 && --e->repeat == 0) e->removed = true;
        try {
            e->callback();
        } catch (const std::exception& ex) {
            engine::Console::LogException(ex);
        }
    }
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
}

}  // namespace stalwyn::ui
