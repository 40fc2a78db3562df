#pragma once
// The facade of the layered file system: the two roots (resources inside the app package and
// downloaded ones), the overlay of the main resource and those of the sub-resources, and the
// overlay build that runs on the thread pool. Main thread, except the builds and the log callback.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "patching/ThreadPool.h"
#include "patching/native/FileIStream.h"
#include "patching/native/OverlayFileSystem.h"

namespace stalwyn {

/// What an overlay build reads of a branch record.
struct OverlayBranch {
    std::string branch;
    bool dirExist = false;
};

class NurvoFS {
public:
    using OverlayTask = PendingResult<std::shared_ptr<OverlayFileSystem>>;

    static void InitPath(const std::string& internalPath, const std::string& externalPath);
    static const std::string& InternalPath();
    static const std::string& ExternalPath();

    static bool IsEditor();
    /// Sets the main overlay and disposes the one it replaces. A null overlay (a failed build)
    /// keeps the current one, so a failed rebuild leaves the content readable; Release clears it.
    static void SetMainOverlayFS(std::shared_ptr<OverlayFileSystem> olfs);
    static std::shared_ptr<OverlayFileSystem> MainOverlay();
    /// Registers the first overlay of a sub-resource; false when one is registered already or the
    /// overlay is null (nothing is stored, so a later good build can register).
    static bool TryAddSubResOverlayFS(const std::string& resName,
                                      std::shared_ptr<OverlayFileSystem> olfs);

    static std::unique_ptr<FileIStream> OpenIStreamFromMain(const std::string& path);
    static std::unique_ptr<FileIStream> OpenIStream(const std::string& resName,
                                                    const std::string& path);
    static std::optional<std::vector<std::string>> GetAllFilesFromMain(const std::string& dir);

    /// Builds the overlay of a resource on the thread pool: the app-package folder
    /// internalPath/resName first (when internalPath is given), then every existing branch folder
    /// externalPath/resName/branch in chain order. The result is null when a step fails.
    template <class Branches>
    static OverlayTask CreateResOverLayFileSystemAsync(
        const std::string& resName, const std::optional<std::string>& internalPath,
        const Branches* branchList) {
        std::vector<OverlayBranch> branches;
        if (branchList)
            for (const auto& info : *branchList) branches.push_back({info.branch, info.dirExist});
        return BuildOverlay(resName, internalPath, std::move(branches));
    }

    static OverlayTask CreateResOverLayFileSystemAsync(
        const std::string& resName, const std::optional<std::string>& internalPath,
        std::nullptr_t) {
        return BuildOverlay(resName, internalPath, {});
    }

    static void Start();
    static void NurvoFSlog(int32_t level, const char* message);
    static void Release();

private:
    static OverlayTask BuildOverlay(const std::string& resName,
                                    const std::optional<std::string>& internalPath,
                                    std::vector<OverlayBranch> branches);
};

}  // namespace stalwyn
