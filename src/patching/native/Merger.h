#pragma once
// Owner of one native merger: a branch folder and its patch volumes, merged into an output folder.
// Merge blocks (it runs on a pool thread); GetProgress and Dispose may come from another thread
// meanwhile and are serialised with each other.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace stalwyn {

class Merger {
public:
    static constexpr int64_t kDefaultVolumeSize = 1073741824;  // 1 GiB

    /// Null when the library refuses the merge description.
    static std::unique_ptr<Merger> CreateAndAddPatch(const std::string& mergeInfoJson);

    /// Keeps the handle and reads the first progress.
    explicit Merger(int32_t handle);
    ~Merger();
    Merger(const Merger&) = delete;
    Merger& operator=(const Merger&) = delete;

    bool Merge(const std::string& outputDir) { return Merge(outputDir, kDefaultVolumeSize); }
    bool Merge(const std::string& outputDir, int64_t volumeSize);
    /// The library's progress; after Dispose the last total as both values (complete).
    void GetProgress(int64_t& complete, int64_t& total);
    void Dispose();

private:
    std::mutex mutex_;
    int32_t mHandle_;
    int64_t complete_ = 0;
    int64_t total_ = 0;
};

}  // namespace stalwyn
