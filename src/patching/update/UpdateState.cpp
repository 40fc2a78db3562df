#include "patching/update/UpdateState.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_set>

#include "core/log/Log.h"
#include "core/paths/PathTool.h"
#include "patching/download/DownloadService.h"
#include "patching/native/LayerSwap.h"
#include "patching/native/NativeFileSystem.h"
#include "patching/native/NurvoFSTypes.h"
#include "patching/update/LocalTicks.h"
#include "patching/update/ServerNames.h"
#include "platform/device/ConfinedPath.h"
#include "platform/text/Format.h"

namespace stalwyn {

namespace {

constexpr std::string_view kTag = "UpdateState";
constexpr std::string_view kPatchVolumeSuffix = "patch.nurvodata";

ThreadPool* g_pool = nullptr;

std::string Join(std::string_view a, std::string_view b) { return PathTool::PathCombine(a, b); }

std::string LowerHex(const unsigned char* bytes, size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(count * 2, '0');
    for (size_t i = 0; i < count; ++i) {
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    return text;
}

bool HexEqualIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// SHA-256 of the whole stream as lower-case hex; none when a read fails.
std::optional<std::string> Sha256Of(Stream& stream) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    std::vector<uint8_t> block(1 << 20);
    for (;;) {
        const int32_t got = stream.Read(block, 0, static_cast<int32_t>(block.size()));
        if (got <= 0) break;
        EVP_DigestUpdate(ctx.get(), block.data(), static_cast<size_t>(got));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return std::nullopt;
    return LowerHex(digest, length);
}

}  // namespace

void UpdateState::SetJobPool(ThreadPool* pool) { g_pool = pool; }

ThreadPool& UpdateState::Pool() { return g_pool != nullptr ? *g_pool : ThreadPool::Shared(); }

UpdateState::UpdateState(std::string resName, std::string internalPath, std::string externalPath)
    : ResName(std::move(resName)), internalPath_(std::move(internalPath)),
      externalPath_(std::move(externalPath)) {}

std::string UpdateState::MetaUrl(const std::string& server, const std::string& branch,
                                 const std::string& resName, const std::string& file,
                                 int64_t ticks) {
    return text::Format("{0}/{1}/{2}/{3}?time={4}", server, branch, resName, file, ticks);
}

std::string UpdateState::MergeDescription(const std::string& branchDir,
                                          const std::vector<std::string>& patches) {
    meta::Json description = meta::Json::object();
    description["branchDir"] = branchDir;
    description["patches"] = patches;
    return description.dump();
}

bool UpdateState::LoadInitalVersion() {
    // A swap a kill cut short is finished or rolled back before the layers are looked at.
    LayerSwap::Repair(externalPath_);
    {
        std::unique_ptr<FileIStream> stream =
            AssetManagerSystem::OpenIStream(Join(internalPath_, ConstValue::VersionMeta));
        initalVersion = stream ? LayerVersion::Load(stream.get()) : nullptr;
    }
    hasInternalVersion = initalVersion != nullptr;
    if (initalVersion) {
        RemoveInitalVersion();
    } else {
        std::unique_ptr<FileIStream> stream =
            NativeFileSystem::OpenIStreamIfExist(Join(externalPath_, ConstValue::VersionMeta));
        if (stream) {
            std::shared_ptr<LayerVersion> local = LayerVersion::Load(stream.get());
            stream.reset();
            if (local && (local->FromVersion() != 0 || !local->Branch() ||
                          local->Branch()->empty() || local->VersionServers().empty())) {
                Log::LogErrorFormat(kTag, "{0} LoadInitalVersion externalBaseVersionJsonPath check failed!",
                                    ResName);
                local.reset();
                RemoveInitalVersion();
            }
            initalVersion = std::move(local);
        }
    }
    hasInitalLocalFile = initalVersion != nullptr;
    return hasInitalLocalFile;
}

void UpdateState::SetInitalVersion(const std::string& branch,
                                   const std::vector<std::string>& versionServers) {
    if (initalVersion) Log::LogWarningFormat(kTag, "{0} SetInitalVersion initalVersion not null", ResName);
    auto base = std::make_shared<LayerVersion>(ResName);
    base->SetBranch(branch);
    for (const std::string& server : versionServers) base->AddVersionUrl(server);
    initalVersion = std::move(base);
}

bool UpdateState::WriteInitalVersion() {
    if (!initalVersion) {
        Log::LogErrorFormat(kTag, "{0} SetInitalVersion initalVersion is null", ResName);
        return false;
    }
    const std::string path = Join(externalPath_, ConstValue::VersionMeta);
    // A resource met for the first time has no folder yet.
    if (NativeFileSystem::GetFileType(externalPath_) == NurvoFS_FileType::None)
        NativeFileSystem::CreateDirectory(externalPath_);
    std::unique_ptr<FileOStream> stream = NativeFileSystem::OpenOStream(path);
    if (!stream) {
        Log::LogErrorFormat(kTag, "{0} WriteInitalVersion OpenOStream {1} failed!", ResName, path);
        return false;
    }
    const bool saved = initalVersion->Save(stream.get());
    if (!saved) Log::LogErrorFormat(kTag, "{0} WriteInitalVersion Save {1} failed!", ResName, path);
    hasInitalLocalFile = saved;
    stream->Close();
    return saved;
}

bool UpdateState::RemoveInitalVersion() {
    const std::string path = Join(externalPath_, ConstValue::VersionMeta);
    if (RemoveFileOrDir(path)) return true;
    Log::LogErrorFormat(kTag, "{0} RemoveInitalVersion {1} failed!", ResName, path);
    return false;
}

bool UpdateState::RemoveFileOrDir(const std::string& fullpath) {
    switch (NativeFileSystem::GetFileType(fullpath)) {
        case NurvoFS_FileType::None: return true;
        case NurvoFS_FileType::REGULAR: return NativeFileSystem::RemoveFile(fullpath);
        case NurvoFS_FileType::DIRECTORY: return NativeFileSystem::RemoveDirectory(fullpath);
        case NurvoFS_FileType::Unknown:
            Log::LogErrorFormat(kTag, "RemoveFileOrDir unknown file {0}", fullpath);
            return false;
    }
    return false;
}

bool UpdateState::CleanExternalDir() {
    if (RemoveFileOrDir(externalPath_)) return true;
    Log::LogErrorFormat(kTag, "{0} CleanExternalDir {1} failed!", ResName, externalPath_);
    return false;
}

bool UpdateState::CleanBranchDir(const std::string& branchName) {
    if (!IsSafeServerName(branchName)) {
        Log::LogErrorFormat(kTag, "{0} CleanBranchDir refuses the branch name {1}", ResName, branchName);
        return false;
    }
    const std::optional<std::string> inside = engine::ConfinedPath::Beneath(externalPath_, branchName);
    const std::string path = inside ? *inside : Join(externalPath_, branchName);
    if (inside && RemoveFileOrDir(path)) return true;
    Log::LogErrorFormat(kTag, "{0} CleanBranchDir {1} failed!", ResName, path);
    return false;
}

std::shared_ptr<LayerVersion> UpdateState::CheckExternalRes(const std::string& branchStr,
                                                            uint32_t lastToVersion) {
    if (!IsSafeServerName(branchStr)) return nullptr;
    const std::optional<std::string> folder = engine::ConfinedPath::Beneath(externalPath_, branchStr);
    if (!folder) return nullptr;
    std::unique_ptr<FileIStream> stream =
        NativeFileSystem::OpenIStreamIfExist(Join(*folder, ConstValue::VersionMeta));
    if (!stream) return nullptr;
    std::shared_ptr<LayerVersion> layer = LayerVersion::Load(stream.get());
    if (layer && layer->FromVersion() <= lastToVersion && lastToVersion < layer->Version())
        return layer;
    return nullptr;
}

PendingResult<DownloadAndCheckResult> UpdateState::DownloadMetaAndCheckAsync() {
    const int64_t ticks = LocalTicksNow();
    branchInfoList.clear();
    auto self = shared_from_this();
    return Pool().Run([self, ticks] { return self->RunMetaChain(ticks); });
}

DownloadAndCheckResult UpdateState::RunMetaChain(int64_t ticks) {
    refusedName_.clear();
    if (!initalVersion && !LoadInitalVersion()) return DownloadAndCheckResult::NoBaseVersion;
    std::shared_ptr<LayerVersion> previous = initalVersion;
    std::string branch = previous->Branch().value_or("");
    if (!branch.empty() && !IsSafeServerName(branch)) {
        Log::LogErrorFormat(kTag, "{0} base version names the unusable branch {1}", ResName, branch);
        return DownloadAndCheckResult::NoBaseVersion;
    }
    std::unordered_set<std::string> visited;
    auto fail = [&](const std::string& why) {
        branchInfoList.clear();
        if (!why.empty()) Log::LogError(kTag, why);
        // A refused name is no failed download: the refusal above says what happened.
        if (refusedName_.empty())
            Log::LogErrorFormat(kTag, "{0} branch {1} down load failed. vm or pm is null", ResName, branch);
        return DownloadAndCheckResult::DownloadFailed;
    };
    auto refuse = [&](const std::string& name, const std::string& why) {
        refusedName_ = name;
        return fail(why);
    };
    for (;;) {
        const std::vector<std::string>& servers = previous->VersionServers();
        if (servers.empty() || branch.empty()) return DownloadAndCheckResult::Success;
        if (!IsSafeServerName(branch))
            return refuse(branch, text::Format("{0} refuses the branch name {1}", ResName, branch));
        if (!visited.insert(branch).second)
            return fail(text::Format("{0} relocation returns to branch {1}", ResName, branch));

        UpdateState_BranchInfo link(branch);
        link.localVersion = previous->Version();
        if (std::shared_ptr<LayerVersion> layer = CheckExternalRes(branch, link.localVersion)) {
            link.dirExist = true;
            link.localVersion = layer->Version();
        } else if (!CleanBranchDir(branch)) {
            branchInfoList.clear();
            return DownloadAndCheckResult::CheckFailed;
        }

        std::shared_ptr<LayerVersion> serverVersion;
        for (const std::string& server : servers) {
            const std::string url = MetaUrl(server, branch, ResName, std::string(ConstValue::VersionMeta), ticks);
            Log::LogInfoFormat(kTag, "{0} Download {1}", ResName, url);
            serverVersion = DownloadService::DownloadVersionMeta(url);
            if (serverVersion) break;
        }
        if (!serverVersion) return fail("");
        const std::string serverBranch = serverVersion->Branch().value_or("");
        if (!IsSafeServerName(serverBranch))
            return refuse(serverBranch,
                          text::Format("{0} server version names the unusable branch {1}", ResName, serverBranch));

        std::shared_ptr<PatchMeta> patches;
        for (const std::string& server : serverVersion->VersionServers()) {
            const std::string url = MetaUrl(server, branch, ResName, std::string(ConstValue::PatchMeta), ticks);
            Log::LogInfoFormat(kTag, "{0} Download {1}", ResName, url);
            patches = DownloadService::DownloadPatchMeta(url, serverVersion->Name, serverBranch);
            if (patches) break;
        }
        if (!patches) return fail("");

        link.serverVersion = serverVersion;
        link.serverPatch = patches;
        branchInfoList.push_back(std::move(link));
        previous = serverVersion;
        branch = serverVersion->Relocate();
    }
}

bool UpdateState::HasNewVersion() const {
    return std::any_of(branchInfoList.begin(), branchInfoList.end(),
                       [](const UpdateState_BranchInfo& link) { return link.Outdated(); });
}

std::shared_ptr<LayerVersion> UpdateState::GetServerVersionMeta() const {
    return branchInfoList.empty() ? nullptr : branchInfoList.back().serverVersion;
}

std::string UpdateState::GetCurrentLocalVersionString() const {
    if (branchInfoList.empty()) return "null";
    for (const auto& link : branchInfoList)
        if (link.Outdated()) return LayerVersion::GetVersionString(link.localVersion);
    return LayerVersion::GetVersionString(branchInfoList.back().localVersion);
}

bool UpdateState::SearchPath() {
    allPatchInfoList_.clear();
    searchPathProblem_.clear();
    refusedName_.clear();
    auto refuse = [this](std::string problem) {
        Log::LogError(kTag, problem);
        searchPathProblem_ = std::move(problem);
        allPatchInfoList_.clear();
        return false;
    };
    for (const auto& link : branchInfoList) {
        if (!link.Outdated()) continue;
        const LayerVersion& server = *link.serverVersion;
        const std::vector<PatchMetaData> chain =
            link.serverPatch->GetUpdateList(link.localVersion, server.Version());
        if (chain.empty())
            return refuse(text::Format("{0} branch {1}: no patch path from {2} to {3}", ResName, link.branch,
                                       LayerVersion::GetVersionString(link.localVersion),
                                       LayerVersion::GetVersionString(server.Version())));
        if (server.DownloadServers().empty()) {
            // Nothing to download the volumes from: the resource fails here.
            return refuse(text::Format("{0} branch {1} lists no download server", ResName, link.branch));
        }
        std::vector<std::string> bases;
        for (const std::string& host : server.DownloadServers())
            bases.push_back(text::Format("{0}/{1}/{2}", host, link.branch, ResName));
        const std::string folder =
            Join(Join(externalPath_, ConstValue::Overlay_cache), link.branch);
        std::vector<std::shared_ptr<DownloadPatchInfo>> volumes;
        for (const PatchMetaData& patch : chain) {
            for (const VolumeInfo& volume : patch.volumes) {
                if (!IsSafeServerName(volume.name)) {
                    refusedName_ = volume.name;
                    return refuse(text::Format("{0} refuses the volume name {1}", ResName, volume.name));
                }
                auto info = std::make_shared<DownloadPatchInfo>();
                info->urls = bases;
                info->fullpath = folder;
                info->filename = volume.name;
                info->size = volume.size;
                info->sha256 = volume.sha256;
                info->needDownload = true;
                volumes.push_back(std::move(info));
            }
        }
        allPatchInfoList_.emplace_back(server.Branch().value_or(""), std::move(volumes));
    }
    return true;
}

bool UpdateState::CreateExternalCacheDirs() {
    for (const auto& link : branchInfoList) {
        if (!link.Outdated()) continue;
        const std::string path = Join(Join(externalPath_, ConstValue::Overlay_cache), link.branch);
        bool ok = true;
        switch (NativeFileSystem::GetFileType(path)) {
            case NurvoFS_FileType::None:
                ok = NativeFileSystem::CreateDirectory(path);
                break;
            case NurvoFS_FileType::REGULAR:
                Log::LogWarningFormat(kTag, "{0} CreateExternalCacheDir regular file {1} except directory.",
                                      ResName, path);
                ok = NativeFileSystem::RemoveFile(path) && NativeFileSystem::CreateDirectory(path);
                break;
            case NurvoFS_FileType::DIRECTORY:
                break;
            case NurvoFS_FileType::Unknown:
                Log::LogErrorFormat(kTag, "{0} CreateExternalCacheDir unknown file {1} except directory.",
                                    ResName, path);
                ok = false;
                break;
        }
        if (!ok) {
            Log::LogErrorFormat(kTag, "{0} CreateExternalCacheDir fail! {1}", ResName, path);
            return false;
        }
    }
    return true;
}

PendingResult<std::shared_ptr<const UpdateState::ReadOnlyList>> UpdateState::CheckCachedResAsync() {
    downloadPatchInfoList_.clear();
    auto self = shared_from_this();
    return Pool().Run([self] { return self->RunCachedCheck(); });
}

std::shared_ptr<const UpdateState::ReadOnlyList> UpdateState::RunCachedCheck() {
    for (auto& [branch, volumes] : allPatchInfoList_) {
        for (const auto& volume : volumes) {
            if (!volume->needDownload) continue;
            const std::string path = Join(volume->fullpath, volume->filename);
            bool listed = true;
            if (NativeFileSystem::GetFileType(path) != NurvoFS_FileType::REGULAR) {
                if (!RemoveFileOrDir(path))
                    Log::LogErrorFormat(kTag, "{0} CheckCachedResAsync RemoveFile {1} fail!", ResName, path);
            } else if (std::unique_ptr<FileIStream> stream = NativeFileSystem::OpenIStream(path)) {
                if (stream->Length() == volume->size) {
                    const std::optional<std::string> hash = Sha256Of(*stream);
                    stream.reset();
                    if (hash && HexEqualIgnoringCase(*hash, volume->sha256)) {
                        volume->needDownload = false;
                        listed = false;
                    } else {
                        Log::LogErrorFormat(kTag, "{0} CheckCachedResAsync {1} exist size equal,but sha256 not equal",
                                            ResName, path);
                        if (!RemoveFileOrDir(path))
                            Log::LogErrorFormat(kTag, "{0} CheckCachedResAsync RemoveFile {1} fail!", ResName, path);
                    }
                }
                // A shorter or longer file stays as a partial download to resume.
            }
            if (listed) downloadPatchInfoList_.push_back(volume->AsReadOnly());
        }
    }
    return std::make_shared<const ReadOnlyList>(downloadPatchInfoList_);
}

const std::vector<std::shared_ptr<DownloadPatchInfo>>* UpdateState::VolumesOf(
    const std::string& branch) const {
    for (const auto& [name, volumes] : allPatchInfoList_)
        if (name == branch) return &volumes;
    return nullptr;
}

PendingResult<bool> UpdateState::CreateMergerAsync() {
    auto self = shared_from_this();
    return Pool().Run([self] { return self->RunCreateMergers(); });
}

bool UpdateState::RunCreateMergers() {
    for (const auto& link : branchInfoList) {
        if (!link.Outdated()) continue;
        auto existing = mergerDic.find(link.branch);
        if (existing != mergerDic.end() && existing->second) existing->second->Dispose();
        const auto* volumes = VolumesOf(link.branch);
        if (volumes == nullptr) {
            Log::LogErrorFormat(kTag, "{0} CreateMergerAsync no volumes for branch {1}", ResName, link.branch);
            return false;
        }
        std::vector<std::string> patches;
        for (const auto& volume : *volumes)
            if (volume->filename.ends_with(kPatchVolumeSuffix))
                patches.push_back(Join(volume->fullpath, volume->filename));
        std::unique_ptr<Merger> merger =
            Merger::CreateAndAddPatch(MergeDescription(Join(externalPath_, link.branch), patches));
        if (!merger) {
            Log::LogErrorFormat(kTag, "{0} CreateMergerAsync create fail! {1}", ResName, link.branch);
            return false;
        }
        mergerDic[link.branch] = std::move(merger);
    }
    return true;
}

PendingResult<bool> UpdateState::MergeAsync() {
    auto self = shared_from_this();
    return Pool().Run([self] { return self->RunMerge(); });
}

bool UpdateState::RunMerge() {
    const std::string temp = Join(externalPath_, ConstValue::Overlay_temp);
    if (!RemoveFileOrDir(temp)) {
        Log::LogErrorFormat(kTag, "{0} MergeAsync clean temp dir fail! {1}", ResName, temp);
        return false;
    }
    const std::string output = Join(temp, LayerSwap::kOutput);
    for (auto& link : branchInfoList) {
        if (!link.Outdated()) continue;
        const std::string branchDir = Join(externalPath_, link.branch);
        auto found = mergerDic.find(link.branch);
        if (found == mergerDic.end() || !found->second) {
            Log::LogErrorFormat(kTag, "{0} MergeAsync Merge fail! {1}", ResName, branchDir);
            return false;
        }
        Merger& merger = *found->second;
        if (!merger.Merge(output)) {
            Log::LogErrorFormat(kTag, "{0} MergeAsync Merge fail! {1}", ResName, branchDir);
            return false;
        }
        merger.Dispose();  // serialised with progress reads by the merger's own lock

        // The new layer is built aside; the swap puts it in place so that a kill leaves the old
        // or the new layer whole, and removes the old layer and the volumes once it reads back.
        const std::optional<uint32_t> version = LayerSwap::Swap(externalPath_, link.branch);
        if (!version) {
            Log::LogErrorFormat(kTag, "{0} MergeAsync cannot put the new layer in place {1}", ResName, branchDir);
            return false;
        }
        link.localVersion = *version;
        link.dirExist = true;
    }
    return true;
}

void UpdateState::GetMergeProgress(int64_t& complete, int64_t& total) {
    for (auto& [branch, merger] : mergerDic) {
        if (!merger) continue;
        int64_t c = 0;
        int64_t t = 0;
        merger->GetProgress(c, t);
        complete += c;
        total += t;
    }
}

}  // namespace stalwyn
