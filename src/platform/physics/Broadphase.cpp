/*
 * Keeps every proxy's bounds and files the proxy under the grid cells they cover, or in the large
 * list. Set and Erase record changes, but until the first Rebalance has chosen a cell size nothing
 * is filed and only the bounds are stored. Filing goes through Locate, which turns bounds into a
 * cell range, and then through an open-addressed hash table whose slots hold ids inline and spill
 * into overflow lists. The stored cell range is what removes a proxy again, so it must match what
 * was filed.
 */
#include "platform/physics/Broadphase.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace stalwyn::physics {

namespace {

/// A proxy covering more cells than this goes in the large list.
constexpr int64_t kMostCells = 64;
/// Cell coordinates stay inside what a cell key holds.
constexpr double kCellRange = double(1 << 20);

Bounds Padded(Vector3 lo, Vector3 hi) {
    Bounds b;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(lo[i]) || !std::isfinite(hi[i])) {
            b.bounded = false;
            return b;
        }
        // The exact tests round differently from these sums; a little slack keeps every
        // touching pair inside the bounds.
        const float pad = (std::abs(lo[i]) + std::abs(hi[i])) * 1e-5f + 1e-6f;
        // The pad grows with the coordinates, as float rounding does: lo 0 and hi 100 give about
        // 0.001 on both sides.
        b.min[i] = lo[i] - pad;
        b.max[i] = hi[i] + pad;
    }
    return b;
}

struct BoundsVisitor {
    // Sums how far each half axis reaches along the world axes. A box of half extents 1 turned 45
    // degrees about Z reaches 0.707 + 0.707 = 1.414 along X and Y.
    Bounds operator()(const WorldBox& box) const {
        Vector3 reach(0.0f);
        for (int i = 0; i < 3; ++i) reach += glm::abs(box.axis[i]) * std::abs(box.halfExtents[i]);
        return Padded(box.center - reach, box.center + reach);
    }
    Bounds operator()(const WorldSphere& sphere) const {
        const Vector3 reach(std::abs(sphere.radius));
        return Padded(sphere.center - reach, sphere.center + reach);
    }
    Bounds operator()(const WorldCapsule& capsule) const {
        const Vector3 reach(std::abs(capsule.radius));
        return Padded(glm::min(capsule.a, capsule.b) - reach, glm::max(capsule.a, capsule.b) + reach);
    }
};

}  // namespace

Bounds BoundsOf(const WorldShape& shape) {
    return std::visit(BoundsVisitor{}, shape);
}

// Zero is kept for "never marked", the value new marks start with. When the counter wraps, all
// marks are wiped, or marks from old queries could match a new stamp and hide proxies.
uint32_t Broadphase::NextStamp() {
    if (++stamp_ == 0) {
        std::fill(marks_.begin(), marks_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

Broadphase::Cell& Broadphase::FindOrAdd(uint64_t key) {
    // Keeps the table at most 70% used, so a probe always meets a free slot and ends. With 64
    // slots the 45th key triggers a rebuild; an empty table gets its first slots here too. Growing
    // moves the cells, so a returned reference holds only until the next call.
    if ((usedCells_ + 1) * 10 > table_.size() * 7) Grow();
    const size_t mask = table_.size() - 1;
    for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
        Cell& cell = table_[at];
        if (cell.key == key) return cell;
        if (cell.key == kNoKey) {
            cell.key = key;
            ++usedCells_;
            return cell;
        }
    }
}

void Broadphase::Grow() {
    // Rebuilt without the slots that have emptied, at most half full.
    std::vector<Cell> old = std::move(table_);
    size_t live = 0;
    // Emptied slots are dropped only here: clearing a key in place would cut the probe chains that
    // run through it.
    for (const Cell& cell : old) live += cell.key != kNoKey && cell.count > 0 ? 1 : 0;
    size_t size = 64;
    while (size < (live + 1) * 2) size *= 2;
    table_.assign(size, Cell{});
    usedCells_ = 0;
    const size_t mask = size - 1;
    for (const Cell& cell : old) {
        if (cell.key == kNoKey || cell.count == 0) continue;
        size_t at = Hash(cell.key) & mask;
        while (table_[at].key != kNoKey) at = (at + 1) & mask;
        // The copy takes its overflow index along, so the overflow lists stay where they are.
        table_[at] = cell;
        ++usedCells_;
    }
}

void Broadphase::AddTo(Cell& cell, uint32_t proxy) {
    if (cell.count < kInline) {
        cell.ids[cell.count++] = proxy;
        return;
    }
    // The twelfth id needs an overflow list. Lists on the free list are already empty, because
    // DropFrom gives one back when its last id leaves.
    if (cell.count == kInline) {
        if (freeOverflow_.empty()) {
            cell.overflow = static_cast<uint32_t>(overflow_.size());
            overflow_.emplace_back();
        } else {
            cell.overflow = freeOverflow_.back();
            freeOverflow_.pop_back();
        }
    }
    overflow_[cell.overflow].push_back(proxy);
    ++cell.count;
}

// Order within a cell is not kept: the last id fills the hole. While an overflow list exists the
// filler comes from it, so the inline ids stay full and count alone tells where each id lies.
void Broadphase::DropFrom(Cell& cell, uint32_t proxy) {
    uint32_t* at = nullptr;
    const uint32_t inline_ = std::min(cell.count, kInline);
    for (uint32_t k = 0; k < inline_ && at == nullptr; ++k)
        if (cell.ids[k] == proxy) at = &cell.ids[k];
    if (cell.count > kInline) {
        std::vector<uint32_t>& more = overflow_[cell.overflow];
        if (at == nullptr) {
            auto it = std::find(more.begin(), more.end(), proxy);
            if (it == more.end()) return;
            at = &*it;
        }
        *at = more.back();
        more.pop_back();
        if (--cell.count == kInline) freeOverflow_.push_back(cell.overflow);
        return;
    }
    if (at == nullptr) return;
    *at = cell.ids[cell.count - 1];
    --cell.count;
}

void Broadphase::Locate(Place& place, const Bounds& bounds) const {
    // Set first, so every early return below leaves the proxy large.
    place.large = true;
    if (!bounds.bounded || inverseCell_ <= 0.0f) return;
    int64_t cells = 1;
    for (int i = 0; i < 3; ++i) {
        const double lo = std::floor(double(bounds.min[i]) * inverseCell_);
        const double hi = std::floor(double(bounds.max[i]) * inverseCell_);
        // Written as a negation so that NaN fails too. Inside this range each coordinate fits the
        // 21 bits CellKey gives it, so two cells never share a key.
        if (!(lo > -kCellRange && hi < kCellRange)) return;
        cells *= int64_t(hi - lo) + 1;
        // Checked after each axis, which also keeps the product from overflowing. 4 x 4 x 4 = 64
        // cells still fit; 5 x 4 x 4 = 80 makes the proxy large.
        if (cells > kMostCells) return;
        place.lo[i] = int32_t(lo);
        place.hi[i] = int32_t(hi);
    }
    place.large = false;
}

void Broadphase::File(uint32_t proxy) {
    Place& place = places_[proxy];
    Locate(place, bounds_[proxy]);
    if (place.large) {
        large_.push_back(proxy);
        return;
    }
    for (int32_t x = place.lo[0]; x <= place.hi[0]; ++x)
        for (int32_t y = place.lo[1]; y <= place.hi[1]; ++y)
            for (int32_t z = place.lo[2]; z <= place.hi[2]; ++z) AddTo(FindOrAdd(CellKey(x, y, z)), proxy);
}

void Broadphase::Unfile(uint32_t proxy) {
    // Reads the range stored when the proxy was filed, so this must run before File overwrites it.
    const Place& place = places_[proxy];
    if (place.large) {
        auto it = std::find(large_.begin(), large_.end(), proxy);
        if (it != large_.end()) {
            *it = large_.back();
            large_.pop_back();
        }
        return;
    }
    for (int32_t x = place.lo[0]; x <= place.hi[0]; ++x)
        for (int32_t y = place.lo[1]; y <= place.hi[1]; ++y)
            for (int32_t z = place.lo[2]; z <= place.hi[2]; ++z)
                if (const Cell* cell = Find(CellKey(x, y, z))) DropFrom(const_cast<Cell&>(*cell), proxy);
}

void Broadphase::Set(uint32_t proxy, const Bounds& bounds) {
    if (proxy >= places_.size()) {
        places_.resize(proxy + 1);
        bounds_.resize(proxy + 1);
        marks_.resize(proxy + 1, 0u);
    }
    Place& place = places_[proxy];
    if (!place.present) {
        place.present = true;
        bounds_[proxy] = bounds;
        ++present_;
        if (inverseCell_ > 0.0f) File(proxy);
        return;
    }
    bounds_[proxy] = bounds;
    if (inverseCell_ <= 0.0f) return;
    // Most moves stay within the same cells: then only the bounds change.
    Place moved = place;
    Locate(moved, bounds);
    const bool sameCells = moved.large == place.large &&
                           (moved.large || (std::equal(moved.lo, moved.lo + 3, place.lo) &&
                                            std::equal(moved.hi, moved.hi + 3, place.hi)));
    // The stored place can stay as it is: the cells are equal, or the proxy is large both times
    // and its range is not used.
    if (sameCells) return;
    Unfile(proxy);
    File(proxy);
}

void Broadphase::Erase(uint32_t proxy) {
    if (proxy >= places_.size() || !places_[proxy].present) return;
    // Comes before the place is reset, since Unfile needs the old cells.
    if (inverseCell_ > 0.0f) Unfile(proxy);
    places_[proxy] = Place{};
    bounds_[proxy] = Bounds{};
    --present_;
}

void Broadphase::Rebalance() {
    // With 100 proxies at the last choice, nothing happens while the count stays between 50 and
    // 200.
    if (inverseCell_ > 0.0f && present_ <= 2 * presentAtChoice_ && 2 * present_ >= presentAtChoice_)
        return;
    // Cells twice the median proxy size: a typical proxy covers one to eight cells.
    std::vector<float> sizes;
    sizes.reserve(present_);
    for (uint32_t proxy = 0; proxy < places_.size(); ++proxy) {
        const Bounds& b = bounds_[proxy];
        if (!places_[proxy].present || !b.bounded) continue;
        const Vector3 extent = b.max - b.min;
        sizes.push_back(std::max({extent.x, extent.y, extent.z}));
    }
    float cell = 1.0f;
    if (!sizes.empty()) {
        auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
        std::nth_element(sizes.begin(), middle, sizes.end());
        // A median size of 2 gives cells of 6, so a proxy of that size covers at most two cells
        // along each axis. The lower clamp keeps point-sized proxies from causing a division by
        // zero below.
        cell = std::clamp(*middle * 3.0f, 1e-3f, 1e6f);
    }
    // The cells hold indices into the overflow lists, so all of this is cleared together. File
    // then works out every place afresh, with no Unfile needed.
    table_.clear();
    usedCells_ = 0;
    overflow_.clear();
    freeOverflow_.clear();
    large_.clear();
    inverseCell_ = 1.0f / cell;
    presentAtChoice_ = present_;
    for (uint32_t proxy = 0; proxy < places_.size(); ++proxy)
        if (places_[proxy].present) File(proxy);
}

}  // namespace stalwyn::physics
