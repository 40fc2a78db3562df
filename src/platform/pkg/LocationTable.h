#pragma once
// A table from location texts to values for lookups on every load: open addressing over one array
// of slots (a power of two of them, at most half used), each slot keeping its key's hash beside
// the key, so a lookup is one short hash, a mask and usually one key comparison: no division by a
// prime bucket count and no list of nodes to follow. Entries are only added or all dropped at
// once. Main thread only.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stalwyn::pkg {

template <class Value>
class LocationTable {
public:
    /// The value of `key`, or null; valid until the next Put or Clear.
    Value* Find(std::string_view key) {
        if (used_ == 0) return nullptr;
        const size_t hash = Hash(key);
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (!slot.used) return nullptr;
            if (slot.hash == hash && Equal(slot.key, key)) return &slot.value;
        }
    }

    /// The value of `key`, added (value-initialised) when absent; valid until the next Put or
    /// Clear.
    Value& Put(std::string_view key) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        const size_t hash = Hash(key);
        size_t i = hash & mask_;
        for (; slots_[i].used; i = (i + 1) & mask_)
            if (slots_[i].hash == hash && Equal(slots_[i].key, key)) return slots_[i].value;
        Slot& slot = slots_[i];
        slot.used = true;
        slot.hash = hash;
        slot.key.assign(key);
        ++used_;
        return slot.value;
    }

    void Clear() {
        // Swapped out first: dropping a value may run code that looks at this table.
        std::vector<Slot> old;
        old.swap(slots_);
        used_ = 0;
        mask_ = 0;
    }

    size_t size() const { return used_; }

private:
    struct Slot {
        size_t hash = 0;
        std::string key;
        Value value{};
        bool used = false;
    };

    static uint64_t Word(const char* p) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        return word;
    }
    static uint64_t Tail(const char* p, size_t n) {
        uint64_t word = 0;
        for (size_t i = 0; i < n; ++i) word |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
        return word;
    }

    // Eight bytes at a time, each word folded in with a multiply, then a final mix: locations
    // are short texts, and a call into a general-purpose hash costs as much as the lookup.
    static size_t Hash(std::string_view key) {
        constexpr uint64_t kMultiplier = 0xBF58476D1CE4E5B9ull;
        const char* p = key.data();
        size_t n = key.size();
        uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
        for (; n >= 8; p += 8, n -= 8) {
            h = (h ^ Word(p)) * kMultiplier;
            h ^= h >> 31;
        }
        if (n > 0) h = (h ^ Tail(p, n)) * kMultiplier;
        h ^= h >> 32;
        h *= 0x94D049BB133111EBull;
        h ^= h >> 29;
        return static_cast<size_t>(h);
    }

    // The same words compared in line; the hashes already matched, so this nearly always holds.
    static bool Equal(const std::string& stored, std::string_view key) {
        if (stored.size() != key.size()) return false;
        const char* a = stored.data();
        const char* b = key.data();
        size_t n = key.size();
        for (; n >= 8; a += 8, b += 8, n -= 8)
            if (Word(a) != Word(b)) return false;
        return Tail(a, n) == Tail(b, n);
    }

    void Grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        for (Slot& from : old) {
            if (!from.used) continue;
            size_t i = from.hash & mask_;
            while (slots_[i].used) i = (i + 1) & mask_;
            slots_[i] = std::move(from);
        }
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
    size_t mask_ = 0;
};

}  // namespace stalwyn::pkg
