#pragma once
// A hash table from engine instance ids to values, with open addressing over one flat slot array
// so that a lookup touches one cache line before the value itself. Values live in their own heap
// cells: a reference to one stays valid until that value is erased.
#include <cstdint>
#include <memory>
#include <vector>

namespace stalwyn::rendering {

template <class V>
class IdTable {
public:
    V* find(int32_t id) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = Hash(id) & mask(); ; i = (i + 1) & mask()) {
            const Slot& s = slots_[i];
            if (s.state == kEmpty) return nullptr;
            if (s.state == kFull && s.id == id) return s.value.get();
        }
    }

    /// The value under `id`, made (value-initialised) when missing.
    V& operator[](int32_t id) {
        if (V* v = find(id)) return *v;
        if ((size_ + tombstones_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : (size_ + 1) * 4);
        for (size_t i = Hash(id) & mask(); ; i = (i + 1) & mask()) {
            Slot& s = slots_[i];
            if (s.state == kFull) continue;
            if (s.state == kTombstone) --tombstones_;
            s = Slot{id, kFull, std::make_unique<V>()};
            ++size_;
            return *s.value;
        }
    }

    bool erase(int32_t id) {
        if (slots_.empty()) return false;
        for (size_t i = Hash(id) & mask(); ; i = (i + 1) & mask()) {
            Slot& s = slots_[i];
            if (s.state == kEmpty) return false;
            if (s.state == kFull && s.id == id) {
                s.value.reset();
                s.state = kTombstone;
                --size_;
                ++tombstones_;
                return true;
            }
        }
    }

    /// Erases every value `dead` holds true for.
    template <class Pred>
    void erase_if(Pred dead) {
        for (auto& s : slots_)
            if (s.state == kFull && dead(*s.value)) {
                s.value.reset();
                s.state = kTombstone;
                --size_;
                ++tombstones_;
            }
    }

    size_t size() const { return size_; }
    void clear() {
        slots_.clear();
        shift_ = 60;
        size_ = tombstones_ = 0;
    }

private:
    enum State : uint8_t { kEmpty = 0, kFull = 1, kTombstone = 2 };
    struct Slot {
        int32_t id = 0;
        State state = kEmpty;
        std::unique_ptr<V> value;
    };
    /// Fibonacci hashing: the product's high bits, so ids with a common stride still spread.
    size_t Hash(int32_t id) const {
        return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) * 11400714819323198485ull) >> shift_);
    }
    size_t mask() const { return slots_.size() - 1; }
    void Rehash(size_t atLeast) {
        size_t capacity = 16;
        while (capacity < atLeast) capacity *= 2;
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(capacity);
        shift_ = 64;
        for (size_t c = capacity; c > 1; c >>= 1) --shift_;
        tombstones_ = 0;
        for (auto& s : old) {
            if (s.state != kFull) continue;
            size_t i = Hash(s.id) & mask();
            while (slots_[i].state == kFull) i = (i + 1) & mask();
            slots_[i] = std::move(s);
        }
    }

    std::vector<Slot> slots_;
    size_t size_ = 0, tombstones_ = 0;
    unsigned shift_ = 60;
};

}  // namespace stalwyn::rendering
