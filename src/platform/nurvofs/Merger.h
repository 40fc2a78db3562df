#pragma once
// The merger: a branch folder plus patch volumes, merged into a new layer folder split into data
// volumes of a given size. The plan (which file comes from where) is fixed when the merger is
// created; Merge writes it once, counting the bytes written as progress.
//
// Merge description: {"branchDir": "<folder>", "patches": ["<volume>", ...]}. The branch folder may
// be missing (a branch's first merge). Each patch volume is a nurvodata file of kind patch whose
// meta is {"format": 1, "add": [...], "replace": [...], "remove": [...]}; every added or replaced
// path is an entry of the volume, with its checksum, and every entry is added or replaced.
#include <atomic>
#include <mutex>

#include "platform/nurvofs/Layer.h"

namespace nurvofs {

class MergeJob final : public Object {
public:
    /// Null (with a log line) when the description, the branch folder or a volume is unusable.
    static std::shared_ptr<MergeJob> Create(const std::string& mergeInfoJson);

    bool Merge(const std::string& outDir, int64_t volumeSize);
    void Progress(int64_t& complete, int64_t& total) const;

    /// Name of the volume with the given number in a merged folder.
    static std::string VolumeName(size_t index);

private:
    bool WriteAll(const std::string& outDir, int64_t volumeSize, std::vector<std::string>& made);
    bool CopyPlain(const std::string& target, const FileSource& source, const std::string& path);

    std::string branchDir_;
    std::map<std::string, FileSource> files_;
    std::set<std::string> removed_;
    std::mutex runMutex_;
    bool used_ = false;
    std::atomic<int64_t> complete_{0};
    int64_t total_ = 0;
};

}  // namespace nurvofs
