#pragma once
// The toolkit's timers: callbacks after an interval (repeated a number of times or for ever) and
// callbacks every frame, driven by the stage's frame tick with unscaled time. Callbacks are keyed
// so they can be removed; adding under a key that exists replaces the old entry. A callback may
// add or remove timers, itself included.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace stalwyn::ui {

class Timers {
public:
    using Callback = std::function<void()>;
    using Key = uint64_t;

    /// A fresh key for a caller that has no natural one.
    Key NewKey() { return nextKey_++; }

    /// Calls `callback` every `interval` seconds, `repeat` times (0: until removed).
    void Add(float interval, int repeat, Key key, Callback callback);
    /// Calls `callback` every frame until removed.
    void AddUpdate(Key key, Callback callback) { Add(0.0f, 0, key, std::move(callback)); }
    bool Exists(Key key) const;
    void Remove(Key key);
    size_t count() const;

    /// Advances by `seconds` and runs what is due.
    void Update(float seconds);

private:
    struct Entry {
        Key key;
        float interval;
        int repeat;
        float elapsed = 0.0f;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Key nextKey_ = 1ull << 40;
};

}  // namespace stalwyn::ui
