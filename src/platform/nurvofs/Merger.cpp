/*
 * Plans a merge, then writes it. Create loads the branch folder into files_ and removed_ and lays
 * the patches over them in order, so a later patch wins; Merge then has WriteAll write out what
 * the plan holds. files_ maps each path to its source, and removed_ names the paths the new layer
 * hides. Merge holds runMutex_ throughout, while Progress reads only the atomic complete_ and
 * total_, which Create has fixed, so it can be polled during a merge.
 */
#include "platform/nurvofs/Merger.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <system_error>

#include "platform/json/CheckedJson.h"

namespace nurvofs {
namespace fs = std::filesystem;
namespace {

constexpr size_t kMaxDescription = 16u << 20;
constexpr size_t kMaxPatches = 100000;

// The add/replace/remove lists of a patch volume's meta; false when malformed.
bool ReadPatchMeta(const PackFile& pack, std::vector<std::string>& writes,
                   std::vector<std::string>& removes, std::string& error) {
    const nlohmann::json meta = stalwyn::json::ParseOrDiscard(pack.meta());
    // Keep this order: operator[] on a const json value is undefined when the key is absent, so
    // contains must pass first.
    if (!meta.is_object() || !meta.contains("format") || meta["format"] != 1)
        return error = "bad patch description", false;
    auto readList = [&](const char* key, std::vector<std::string>& out) {
        auto it = meta.find(key);
        if (it == meta.end()) return true;
        if (!it->is_array()) return false;
        for (const auto& item : *it) {
            if (!item.is_string()) return false;
            const std::string raw = item.get<std::string>();
            const std::optional<std::string> path = NormalizeInnerPath(raw, false);
            // Only paths already in normal form pass. Later checks and the maps in Create compare
            // strings exactly, so two spellings of one path would count as two files.
            if (!path || *path != raw) return false;
            out.push_back(raw);
        }
        return true;
    };
    std::vector<std::string> adds, replaces;
    if (!readList("add", adds) || !readList("replace", replaces) || !readList("remove", removes))
        return error = "bad path list in the patch description", false;
    writes = adds;
    writes.insert(writes.end(), replaces.begin(), replaces.end());
    std::set<std::string> listed(writes.begin(), writes.end());
    // A set drops duplicates, so a smaller size means a path repeated within add, within replace
    // or across both.
    if (listed.size() != writes.size()) return error = "a path is listed twice", false;
    for (const std::string& path : writes)
        if (!pack.entries().contains(path)) return error = "listed file missing: " + path, false;
    // Every listed path is an entry by now, so equal counts mean equal sets: a and b listed
    // against a, b and c stored gives 2 != 3.
    if (listed.size() != pack.entries().size()) return error = "unlisted file in the volume", false;
    return true;
}

}  // namespace

std::string MergeJob::VolumeName(size_t index) {
    // Index 7 gives layer.007.nurvodata; the padding keeps name order equal to number order up to
    // 999.
    char name[32];
    std::snprintf(name, sizeof name, "layer.%03zu.nurvodata", index);
    return name;
}

std::shared_ptr<MergeJob> MergeJob::Create(const std::string& mergeInfoJson) {
    if (mergeInfoJson.size() > kMaxDescription) {
        LogError("merger: description too large");
        return nullptr;
    }
    const nlohmann::json info = stalwyn::json::ParseOrDiscard(mergeInfoJson);
    if (!info.is_object() || !info.contains("branchDir") || !info["branchDir"].is_string() ||
        !info.contains("patches") || !info["patches"].is_array() ||
        info["patches"].size() > kMaxPatches) {
        LogError("merger: bad merge description");
        return nullptr;
    }
    auto job = std::make_shared<MergeJob>();
    job->branchDir_ = info["branchDir"].get<std::string>();
    if (job->branchDir_.empty()) {
        LogError("merger: empty branchDir");
        return nullptr;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(job->branchDir_, ec);
    // A folder that does not exist takes neither branch: both maps start empty and the patches
    // alone make the plan.
    if (fs::is_directory(status)) {
        std::string error;
        std::shared_ptr<Layer> base = BuildFolderLayer(job->branchDir_, job->branchDir_, error);
        if (!base) {
            LogError("merger: " + error);
            return nullptr;
        }
        job->files_ = std::move(base->files);
        job->removed_ = std::move(base->removed);
    } else if (fs::exists(status)) {
        LogError("merger: branchDir is not a folder: " + job->branchDir_);
        return nullptr;
    }
    for (const auto& item : info["patches"]) {
        if (!item.is_string()) {
            LogError("merger: a patch is not a path");
            return nullptr;
        }
        const std::string path = item.get<std::string>();
        std::string error;
        std::shared_ptr<PackFile> pack = PackFile::Open(path, error);
        if (!pack) {
            LogError("merger: " + error);
            return nullptr;
        }
        std::vector<std::string> writes, removes;
        if (pack->kind() != PackKind::Patch) error = "not a patch volume";
        if (!error.empty() || !ReadPatchMeta(*pack, writes, removes, error)) {
            LogError("merger: " + path + ": " + error);
            return nullptr;
        }
        // Removals go first, so a path that one patch both removes and writes ends up written. The
        // name is recorded even when files_ lacks it, since a lower layer may hold the file.
        for (const std::string& removed : removes) {
            job->files_.erase(removed);
            job->removed_.insert(removed);
        }
        for (const std::string& written : writes) {
            job->files_[written] = FileSource{pack, {}, pack->entries().at(written)};
            // If patch 1 removes a path and patch 2 adds it, the path must end in files_ only.
            job->removed_.erase(written);
        }
    }
    // Each path counts once, by its final source: if two patches write it with 10 and then 25
    // bytes, total_ grows by 25.
    for (const auto& [path, source] : job->files_) {
        const int64_t size = source.Size();
        if (size < 0) {
            LogError("merger: cannot read the size of " + path);
            return nullptr;
        }
        job->total_ += size;
    }
    LogInfo("merger: " + std::to_string(info["patches"].size()) + " patch volume(s) on " +
            job->branchDir_ + ", " + std::to_string(job->files_.size()) + " file(s), " +
            std::to_string(job->total_) + " bytes");
    return job;
}

void MergeJob::Progress(int64_t& complete, int64_t& total) const {
    complete = complete_.load(std::memory_order_relaxed);
    total = total_;
}

bool MergeJob::CopyPlain(const std::string& target, const FileSource& source,
                         const std::string& path) {
    std::shared_ptr<IStream> in = source.Open();
    std::shared_ptr<OStream> out = OpenFileOStream(target);
    if (!in || !out) {
        LogError("merger: cannot copy " + path);
        return false;
    }
    const int64_t size = source.Size();
    std::vector<char> buffer(1 << 20);
    Sha256 hash;
    int64_t left = size;
    while (left > 0) {
        // The last piece is cut to what is left: 2.5 MiB passes through the 1 MiB buffer as 1, 1
        // and 0.5. A short read or write is a failure.
        const int64_t want = std::min<int64_t>(left, int64_t(buffer.size()));
        if (in->Read(buffer.data(), want) != want || out->Write(buffer.data(), want) != want) {
            LogError("merger: copying " + path + " failed");
            return false;
        }
        hash.Update(buffer.data(), size_t(want));
        left -= want;
        complete_.fetch_add(want, std::memory_order_relaxed);
    }
    // Only a packed source has a recorded checksum. The target is already written here; on a
    // mismatch Merge deletes it through made.
    if (source.packed() && hash.Final() != source.entry.sha) {
        LogError("merger: checksum mismatch of " + path);
        return false;
    }
    return true;
}

bool MergeJob::WriteAll(const std::string& outDir, int64_t volumeSize,
                        std::vector<std::string>& made) {
    // The layer's version file stays a plain file, so it can be read without the library's
    // layer logic; everything else goes into the volumes, in path order.
    if (auto it = files_.find("version.json"); it != files_.end()) {
        const std::string target = (fs::path(outDir) / "version.json").string();
        // Recorded before the file is opened, so that Merge also removes a half-written target.
        made.push_back(target);
        if (!CopyPlain(target, it->second, it->first)) return false;
    }
    nlohmann::json meta = {{"format", 1}};
    if (!removed_.empty()) meta["removed"] = removed_;
    // The replace handler substitutes bytes that are not valid UTF-8, where the default handler
    // would make dump throw.
    const std::string firstMeta =
        meta.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    PackWriter writer;
    bool open = false;
    size_t volumes = 0;
    std::string error;
    auto startVolume = [&]() {
        const std::string target = (fs::path(outDir) / VolumeName(volumes)).string();
        made.push_back(target);
        open = writer.Begin(target, PackKind::Data, error);
        return open;
    };
    auto finishVolume = [&]() {
        open = false;
        // Volume 0 alone carries the removed list. The choice must come before the increment,
        // while volumes is still this volume's number.
        const std::string volumeMeta = volumes == 0 ? firstMeta : R"({"format":1})";
        ++volumes;
        return writer.Finish(volumeMeta, error);
    };
    for (const auto& [path, source] : files_) {
        if (path == "version.json") continue;
        const int64_t size = source.Size();
        // Closes the volume when this file would pass the limit: payload 90 plus a file of 50 is
        // 140, over a limit of 100. A volume without payload is not closed here, so a file larger
        // than volumeSize is still stored whole. finishVolume clears open, which makes the next
        // step start a new volume.
        if (open && writer.payload() > 0 && writer.payload() + size > volumeSize &&
            !finishVolume()) {
            LogError("merger: " + error);
            return false;
        }
        if (!open && !startVolume()) {
            LogError("merger: " + error);
            return false;
        }
        std::shared_ptr<IStream> in = source.Open();
        if (!in || in->Length() != size) {
            LogError("merger: " + path + " changed or vanished since the merger was created");
            return false;
        }
        const Digest* expected = source.packed() ? &source.entry.sha : nullptr;
        if (!writer.Add(path, *in, size, expected, error, [this](int64_t bytes) {
                complete_.fetch_add(bytes, std::memory_order_relaxed);
            })) {
            LogError("merger: " + error);
            return false;
        }
    }
    // With paths to hide but no file for a volume, an empty volume is written just to carry the
    // removed list. With neither, no volume is made.
    if (!open && volumes == 0 && !removed_.empty() && !startVolume()) {
        LogError("merger: " + error);
        return false;
    }
    if (open && !finishVolume()) {
        LogError("merger: " + error);
        return false;
    }
    return true;
}

bool MergeJob::Merge(const std::string& outDir, int64_t volumeSize) {
    std::lock_guard lock(runMutex_);
    if (used_) {
        LogError("merger: Merge runs once per merger");
        return false;
    }
    if (volumeSize <= 0 || outDir.empty()) {
        LogError("merger: bad output folder or volume size");
        return false;
    }
    std::error_code ec;
    if (fs::exists(outDir, ec) && !(fs::is_directory(outDir, ec) && fs::is_empty(outDir, ec))) {
        LogError("merger: output folder is not empty: " + outDir);
        return false;
    }
    // create_directories also returns false when the folder already exists, so is_directory
    // decides whether that is a failure.
    if (!fs::create_directories(outDir, ec) && !fs::is_directory(outDir, ec)) {
        LogError("merger: cannot create " + outDir);
        return false;
    }
    // Set only after the checks above, so a refused call leaves the job usable, while a failed
    // write spends it.
    used_ = true;
    std::vector<std::string> made;
    if (!WriteAll(outDir, volumeSize, made)) {
        // The folder itself stays. Errors are ignored because a listed target may never have been
        // created.
        for (const std::string& path : made) fs::remove(path, ec);
        return false;
    }
    LogInfo("merger: merged " + branchDir_ + " into " + outDir);
    return true;
}

}  // namespace nurvofs
