/*
 * Finds a base version, walks the downloaded branch folders that continue it, and hands the
 * collected chain to NurvoFS to build the overlay. The walk reads version files only and ends
 * quietly at the first unusable link, so a shorter chain is still mounted. A missing base or a
 * failed build gives false and leaves the main overlay unset.
 */
#include "patching/update/MainOverlayMount.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/log/Log.h"
#include "core/paths/PathTool.h"
#include "patching/meta/LayerVersion.h"
#include "patching/native/NativeFileSystem.h"
#include "patching/native/NurvoFS.h"
#include "patching/native/NurvoFSTypes.h"
#include "patching/update/ServerNames.h"
#include "platform/device/ConfinedPath.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "NurvoFS";

std::shared_ptr<LayerVersion> ReadVersion(std::unique_ptr<FileIStream> stream) {
    return stream ? LayerVersion::Load(stream.get()) : nullptr;
}

}  // namespace

bool MountMainOverlayFromDisk() {
    if (NurvoFS::MainOverlay()) return true;
    const std::string resName(ConstValue::ResName_Main);
    const std::string internal = PathTool::PathCombine(NurvoFS::InternalPath(), resName);
    const std::string external = PathTool::PathCombine(NurvoFS::ExternalPath(), resName);

    std::shared_ptr<LayerVersion> base = ReadVersion(
        AssetManagerSystem::OpenIStream(PathTool::PathCombine(internal, ConstValue::VersionMeta)));
    const bool hasInternal = base != nullptr;
    // The package's version file wins. With the external one as base, hasInternal stays false and
    // the builder below gets no internal path.
    if (!base)
        base = ReadVersion(NativeFileSystem::OpenIStreamIfExist(
            PathTool::PathCombine(external, ConstValue::VersionMeta)));
    if (!base) return false;

    std::vector<OverlayBranch> chain;
    std::unordered_set<std::string> seen;
    std::string branch = base->Branch().value_or("");
    uint32_t version = base->Version();
    // The branch name comes from a version file, so it is checked before it becomes a path. The
    // seen set ends the walk if a relocation leads back to an earlier branch.
    while (IsSafeServerName(branch) && seen.insert(branch).second) {
        const std::optional<std::string> folder = engine::ConfinedPath::Beneath(external, branch);
        if (!folder) break;
        const std::shared_ptr<LayerVersion> layer = ReadVersion(NativeFileSystem::OpenIStreamIfExist(
            PathTool::PathCombine(*folder, ConstValue::VersionMeta)));
        // With version 10, a layer from 8 to 12 is accepted and version becomes 12; a next layer
        // from 13 would leave a gap and ends the chain.
        if (!layer || layer->FromVersion() > version || version >= layer->Version()) break;
        chain.push_back({branch, true});
        version = layer->Version();
        branch = layer->Relocate();
    }

    auto task = NurvoFS::CreateResOverLayFileSystemAsync(
        resName, hasInternal ? std::optional<std::string>(NurvoFS::InternalPath()) : std::nullopt,
        &chain);
    // The chain is passed by address and lives in this frame, so the function must not return
    // while the task may still read it.
    task.Wait();
    std::shared_ptr<OverlayFileSystem> overlay;
    try {
        overlay = task.Result();
    } catch (const std::exception& e) {
        Log::LogErrorFormat(kTag, "the overlay of {0} could not be built: {1}", resName, e.what());
    }
    if (!overlay) return false;
    NurvoFS::SetMainOverlayFS(std::move(overlay));
    return true;
}

}  // namespace stalwyn
