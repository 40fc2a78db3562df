#include "patching/meta/PatchMeta.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

#include "core/log/Log.h"

namespace stalwyn {
namespace {

constexpr const char* kTag = "PatchMeta";

// a + b for the walk's totals; the walk wraps like the file's sizes would in 64 bits.
int64_t Add(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

}  // namespace

int64_t PatchMetaData::TotalSize() const {
    int64_t total = 0;
    for (const VolumeInfo& volume : volumes) total = Add(total, volume.size);
    return total;
}

std::shared_ptr<PatchMeta> PatchMeta::LoadFromJson(const meta::Json& array,
                                                   const std::string& resName,
                                                   const std::string& branch) {
    if (array.is_null()) return nullptr;
    if (!array.is_array()) throw std::runtime_error("patch.json is not an array");
    auto result = std::make_shared<PatchMeta>(resName, branch);
    for (const meta::Json& item : array) {
        if (item.is_null()) continue;
        if (!item.is_object()) throw std::runtime_error("patch entry is not an object");
        PatchMetaData patch;
        const meta::Json* from = meta::Member(item, "from");
        const meta::Json* to = meta::Member(item, "to");
        if (!from || !to) throw std::runtime_error("patch entry without \"from\" or \"to\"");
        patch.from = meta::ToUInt32(*from, "from");
        patch.to = meta::ToUInt32(*to, "to");
        if (const meta::Json* volumes = meta::Member(item, "volumes");
            volumes && !volumes->is_null()) {
            if (!volumes->is_array()) throw std::runtime_error("\"volumes\" is not an array");
            for (const meta::Json& v : *volumes) {
                if (!v.is_object()) throw std::runtime_error("volume is not an object");
                VolumeInfo volume;
                const meta::Json* name = meta::Member(v, "name");
                const meta::Json* size = meta::Member(v, "size");
                const meta::Json* sha = meta::Member(v, "sha256");
                volume.name = name ? meta::ToOptionalString(*name, "name").value_or("") : "";
                volume.size = size ? meta::ToInt64(*size, "size") : 0;
                volume.sha256 = sha ? meta::ToOptionalString(*sha, "sha256").value_or("") : "";
                patch.volumes.push_back(std::move(volume));
            }
        }
        result->list.push_back(std::move(patch));
    }
    return result;
}

void PatchMeta::SearchAll(uint32_t version, uint32_t target, size_t start,
                          const std::vector<PatchMetaData>& list, SearchResult& path,
                          SearchResult& best) {
    for (size_t i = start; i < list.size(); ++i) {
        const PatchMetaData& p = list[i];
        if (p.from > version) break;
        if (p.to <= version) continue;
        path.totalSize = Add(path.totalSize, p.TotalSize());
        path.result.push_back(&p);
        if (p.to == target) {
            if (best.totalSize == 0 || path.totalSize < best.totalSize) {
                best.totalSize = path.totalSize;
                best.result = path.result;
            }
        } else {
            SearchAll(p.to, target, i + 1, list, path, best);
        }
        path.totalSize = Add(path.totalSize, -p.TotalSize());
        path.result.pop_back();
    }
}

namespace {

// The pruned walk. It visits chains in the plain walk's order, so the first chain of the
// smallest size is still the one kept, and skips only subtrees that cannot hold a strictly
// smaller chain (every patch adds more than 0 bytes):
//  - a path whose size plus a lower bound of the rest already reaches the best chain; the bound
//    of a version is its cheapest way to the target when the list order and the stops are
//    ignored, so no real chain is cheaper; a version without any way is cut at once;
//  - a state (version v, start index i) whose choices are a subset of those of an earlier state
//    (v, i') with i' <= i, whose level reached at least i before its first stop, and whose path
//    cost no more: every chain below it was already offered, earlier and no dearer.
struct Pruned {
    static constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
    const std::vector<PatchMetaData>& list;
    std::vector<int64_t> sizes;
    uint32_t target;
    SearchResult& best;
    std::vector<const PatchMetaData*> path;
    struct Seen {
        size_t start;
        size_t stop;  // index of the level's first patch with "from" above the version
        int64_t cost;
    };
    std::map<uint32_t, std::vector<Seen>> seen;
    std::map<uint32_t, int64_t> bound;

    void Bounds(uint32_t start) {
        std::vector<uint32_t> versions{start};
        for (const PatchMetaData& p : list)
            if (p.to <= target) versions.push_back(p.to);
        std::sort(versions.begin(), versions.end(), std::greater<>());
        versions.erase(std::unique(versions.begin(), versions.end()), versions.end());
        for (uint32_t v : versions) {
            int64_t cheapest = v == target ? 0 : kNone;
            for (size_t i = 0; v != target && i < list.size(); ++i) {
                const PatchMetaData& p = list[i];
                if (p.from > v || p.to <= v || p.to > target) continue;
                const int64_t rest = bound.at(p.to);
                if (rest != kNone) cheapest = std::min(cheapest, sizes[i] + rest);
            }
            bound[v] = cheapest;
        }
    }

    size_t StopOf(uint32_t version, size_t start) const {
        size_t i = start;
        while (i < list.size() && list[i].from <= version) ++i;
        return i;
    }

    void Walk(uint32_t version, size_t start, int64_t cost) {
        if (version >= target) return;
        std::vector<Seen>& states = seen[version];
        for (const Seen& s : states)
            if (s.start <= start && s.stop >= start && s.cost <= cost) return;
        const size_t stop = StopOf(version, start);
        states.push_back({start, stop, cost});
        for (size_t i = start; i < stop; ++i) {
            const PatchMetaData& p = list[i];
            if (p.to <= version || p.to > target) continue;
            const int64_t rest = bound.at(p.to);
            if (rest == kNone) continue;
            const int64_t next = cost + sizes[i];
            if (best.totalSize != 0 && next + rest >= best.totalSize) continue;
            path.push_back(&p);
            if (p.to == target) {
                best.totalSize = next;
                best.result = path;
            } else {
                Walk(p.to, i + 1, next);
            }
            path.pop_back();
        }
    }
};

}  // namespace

void PatchMeta::SearchPruned(uint32_t oldVersion, uint32_t target,
                             const std::vector<PatchMetaData>& list, SearchResult& best) {
    Pruned walk{list, {}, target, best, {}, {}, {}};
    for (const PatchMetaData& p : list) walk.sizes.push_back(p.TotalSize());
    if (oldVersion >= target) return;
    walk.Bounds(oldVersion);
    if (walk.bound.at(oldVersion) == Pruned::kNone) return;
    walk.Walk(oldVersion, 0, 0);
}

SearchResult PatchMeta::Search(uint32_t oldVersion, uint32_t newVersion,
                               const std::vector<PatchMetaData>& list) {
    SearchResult best;
    // Pruning needs sizes above 0 whose sum cannot overflow; otherwise the plain walk decides.
    bool prunable = true;
    int64_t sum = 0;
    for (const PatchMetaData& p : list) {
        int64_t size = 0;
        for (const VolumeInfo& v : p.volumes) {
            if (v.size < 0 || size > std::numeric_limits<int64_t>::max() - v.size) {
                prunable = false;
                break;
            }
            size += v.size;
        }
        if (!prunable || size <= 0 || sum > std::numeric_limits<int64_t>::max() - size) {
            prunable = false;
            break;
        }
        sum += size;
    }
    if (prunable) {
        SearchPruned(oldVersion, newVersion, list, best);
    } else {
        SearchResult path;
        SearchAll(oldVersion, newVersion, 0, list, path, best);
    }
    return best;
}

std::vector<PatchMetaData> PatchMeta::GetUpdateList(uint32_t oldVersion,
                                                    uint32_t newVersion) const {
    Log::LogInfoFormat(kTag, "GetUpdateList {0} {1} from = {2} , to = {3}", ResName, Branch,
                       oldVersion, newVersion);
    const SearchResult best = Search(oldVersion, newVersion, list);
    std::vector<PatchMetaData> chain;
    for (const PatchMetaData* p : best.result) chain.push_back(*p);
    if (best.totalSize <= 0) {
        Log::LogErrorFormat(kTag, "GetUpdateList {0} {1} fail from = {2}, to = {3}", ResName,
                            Branch, oldVersion, newVersion);
        return chain;
    }
    for (const PatchMetaData& p : chain)
        for (const VolumeInfo& v : p.volumes)
            Log::LogInfoFormat(kTag,
                               "GetUpdateList {0} {1} from = {2}, to = {3}, name = {4}, size = {5}",
                               ResName, Branch, p.from, p.to, v.name, v.size);
    Log::LogInfoFormat(kTag, "GetUpdateList {0} {1} success from = {2}, to = {3}, totalSize = {4}",
                       ResName, Branch, oldVersion, newVersion, best.totalSize);
    return chain;
}

}  // namespace stalwyn
