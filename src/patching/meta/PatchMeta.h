#pragma once
// "patch.json" of one resource branch and the search for the cheapest chain of patches from the
// local version to the server's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "patching/meta/JsonValues.h"

namespace stalwyn {

struct VolumeInfo {
    std::string name;
    int64_t size = 0;
    std::string sha256;
};

struct PatchMetaData {
    uint32_t from = 0;
    uint32_t to = 0;
    std::vector<VolumeInfo> volumes;

    int64_t TotalSize() const;
};

struct SearchResult {
    int64_t totalSize = 0;  // 0: no chain found yet
    std::vector<const PatchMetaData*> result;
};

class PatchMeta {
public:
    PatchMeta(std::string resName, std::string branch)
        : ResName(std::move(resName)), Branch(std::move(branch)) {}

    /// Null for a JSON null; an element that cannot be converted raises. JSON null elements are
    /// skipped; a patch without "volumes" has none.
    static std::shared_ptr<PatchMeta> LoadFromJson(const meta::Json& array,
                                                   const std::string& resName,
                                                   const std::string& branch);

    /// The chosen chain from oldVersion to newVersion, in application order; empty when none.
    /// The walk goes in list order (the file is ordered by ascending "from"), stops a level at the
    /// first patch whose "from" is above the current version, and keeps the first chain found of
    /// the smallest total size.
    std::vector<PatchMetaData> GetUpdateList(uint32_t oldVersion, uint32_t newVersion) const;

    /// The plain depth-first walk of every chain; the same result, kept as the reference of the
    /// pruned search (and used when sizes are not all positive, where pruning would not hold).
    static void SearchAll(uint32_t version, uint32_t target, size_t start,
                          const std::vector<PatchMetaData>& list, SearchResult& path,
                          SearchResult& best);
    /// The same walk, cutting paths that cannot beat the best chain and states already reached
    /// at no greater cost. Needs every patch's total size to be above 0.
    static void SearchPruned(uint32_t oldVersion, uint32_t target,
                             const std::vector<PatchMetaData>& list, SearchResult& best);
    /// Which search GetUpdateList uses for the list.
    static SearchResult Search(uint32_t oldVersion, uint32_t newVersion,
                               const std::vector<PatchMetaData>& list);

    std::string ResName;
    std::string Branch;
    std::vector<PatchMetaData> list;
};

}  // namespace stalwyn
