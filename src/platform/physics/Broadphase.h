#pragma once
// The broadphase of the physics world: a uniform grid over the bounds of the colliders, so a
// step only compares shapes that lie near one another.
//
// Each proxy (a small dense number the caller hands out) has box bounds that hold its shape.
// The grid files it under every cell its bounds cover; proxies too big for a few cells, and
// those whose bounds are not finite, sit in one list every query looks at. The cell size
// follows the proxies' typical size and is chosen again when their number has changed a lot.
// Queries report each proxy at most once and only proxies whose bounds meet the query's (an
// unbounded proxy meets everything): a superset of the shapes that overlap, never a subset.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/physics/WorldShape.h"

namespace stalwyn::physics {

/// An axis-aligned box holding a shape, padded a little against rounding.
struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    bool bounded = true;  // false when the shape's coordinates are not all finite
};

Bounds BoundsOf(const WorldShape& shape);
/// True when the boxes share a point, or either is unbounded.
inline bool BoundsOverlap(const Bounds& a, const Bounds& b) {
    if (!a.bounded || !b.bounded) return true;
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

class Broadphase {
public:
    /// Places a proxy, or moves it to new bounds.
    void Set(uint32_t proxy, const Bounds& bounds);
    void Erase(uint32_t proxy);
    const Bounds& bounds(uint32_t proxy) const { return bounds_[proxy]; }

    /// Chooses the cell size again (and refiles every proxy) when the number of proxies has
    /// doubled or halved since the last choice. Call before querying.
    void Rebalance();

    /// Calls visit(other) once for every other proxy whose bounds meet those of `proxy`.
    template <class Visit>
    void Query(uint32_t proxy, Visit&& visit) {
        const Place& self = places_[proxy];
        const Bounds& box = bounds_[proxy];
        const uint32_t stamp = NextStamp();
        marks_[proxy] = stamp;
        auto offer = [&](uint32_t other) {
            if (marks_[other] == stamp) return;
            marks_[other] = stamp;
            if (BoundsOverlap(box, bounds_[other])) visit(other);
        };
        if (self.large) {
            // A large proxy meets too many cells to walk them: look at everyone.
            for (uint32_t other = 0; other < places_.size(); ++other)
                if (places_[other].present) offer(other);
            return;
        }
        for (uint32_t other : large_) offer(other);
        for (int32_t x = self.lo[0]; x <= self.hi[0]; ++x)
            for (int32_t y = self.lo[1]; y <= self.hi[1]; ++y)
                for (int32_t z = self.lo[2]; z <= self.hi[2]; ++z) {
                    const Cell* cell = Find(CellKey(x, y, z));
                    if (cell == nullptr) continue;
                    const uint32_t inline_ = std::min<uint32_t>(cell->count, kInline);
                    for (uint32_t k = 0; k < inline_; ++k) offer(cell->ids[k]);
                    if (cell->count > kInline)
                        for (uint32_t other : overflow_[cell->overflow]) offer(other);
                }
    }

private:
    struct Place {
        int32_t lo[3] = {0, 0, 0}, hi[3] = {-1, -1, -1};  // cells covered, when not large
        bool large = false;
        bool present = false;
    };
    // One slot of the open-addressed cell table, a cache line: the first ids inline, the rest
    // in an overflow list. A slot keeps its key when it empties, until the table is rebuilt.
    static constexpr uint32_t kInline = 11;
    struct Cell {
        uint64_t key = kNoKey;
        uint32_t count = 0;
        uint32_t overflow = 0;  // index into overflow_ while count > kInline
        uint32_t ids[kInline];
    };
    static constexpr uint64_t kNoKey = ~uint64_t(0);

    static uint64_t CellKey(int32_t x, int32_t y, int32_t z) {
        constexpr uint64_t kMask = (uint64_t(1) << 21) - 1;
        return (uint64_t(uint32_t(x)) & kMask) << 42 | (uint64_t(uint32_t(y)) & kMask) << 21 |
               (uint64_t(uint32_t(z)) & kMask);
    }
    static size_t Hash(uint64_t key) {
        key ^= key >> 29;
        key *= 0xbf58476d1ce4e5b9ull;
        key ^= key >> 32;
        return static_cast<size_t>(key);
    }
    const Cell* Find(uint64_t key) const {
        if (table_.empty()) return nullptr;
        const size_t mask = table_.size() - 1;
        for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
            const Cell& cell = table_[at];
            if (cell.key == key) return &cell;
            if (cell.key == kNoKey) return nullptr;
        }
    }
    Cell& FindOrAdd(uint64_t key);
    void Grow();
    void AddTo(Cell& cell, uint32_t proxy);
    void DropFrom(Cell& cell, uint32_t proxy);

    uint32_t NextStamp();
    /// Works out the cells (or the large list) for bounds under the current cell size.
    void Locate(Place& place, const Bounds& bounds) const;
    void File(uint32_t proxy);
    void Unfile(uint32_t proxy);

    std::vector<Place> places_;
    std::vector<Bounds> bounds_;
    std::vector<uint32_t> marks_;
    uint32_t stamp_ = 0;
    std::vector<Cell> table_;  // a power of two in size
    size_t usedCells_ = 0;     // slots with a key
    std::vector<std::vector<uint32_t>> overflow_;
    std::vector<uint32_t> freeOverflow_;
    std::vector<uint32_t> large_;
    float inverseCell_ = 0.0f;  // 0 until the first Rebalance
    size_t present_ = 0;
    size_t presentAtChoice_ = 0;
};

}  // namespace stalwyn::physics
