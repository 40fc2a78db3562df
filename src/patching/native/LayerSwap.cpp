#include "patching/native/LayerSwap.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/log/Log.h"
#include "core/paths/PathTool.h"
#include "patching/meta/LayerVersion.h"
#include "patching/native/NativeFileSystem.h"
#include "patching/native/NurvoFSTypes.h"
#include "platform/device/AtomicFile.h"
#include "platform/json/CheckedJson.h"

#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

namespace stalwyn {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTag = "LayerSwap";

struct Hooks {
    std::mutex mutex;
    std::function<void(std::string_view)> step;
    bool exchangeAllowed = true;
};

Hooks& H() {
    static Hooks hooks;
    return hooks;
}

void Step(std::string_view name) {
    std::function<void(std::string_view)> hook;
    {
        std::lock_guard lock(H().mutex);
        hook = H().step;
    }
    if (hook) hook(name);
}

bool ExchangeAllowed() {
    std::lock_guard lock(H().mutex);
    return H().exchangeAllowed;
}

std::string Join(std::string_view a, std::string_view b) { return PathTool::PathCombineSimple(a, b); }

struct Paths {
    std::string layer, temp, output, previous, volumes, journal;
    Paths(const std::string& dir, const std::string& branch)
        : layer(Join(dir, branch)), temp(Join(dir, ConstValue::Overlay_temp)),
          output(Join(temp, LayerSwap::kOutput)), previous(Join(temp, LayerSwap::kPrevious)),
          volumes(Join(Join(dir, ConstValue::Overlay_cache), branch)),
          journal(Join(temp, LayerSwap::kJournal)) {}
};

bool Exists(const std::string& path) {
    return NativeFileSystem::GetFileType(path) != NurvoFS_FileType::None;
}

bool Remove(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) Log::LogErrorFormat(kTag, "cannot remove {0}: {1}", path, ec.message());
    return !ec;
}

/// Makes the renames inside `dir` survive a power loss as well (a kill needs nothing).
void SyncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    Log::LogErrorFormat(kTag, "cannot move {0} to {1}: {2}", from, to, std::strerror(errno));
    return false;
}

/// The version a layer folder's version file names, or none when it does not read.
std::optional<uint32_t> VersionOf(const std::string& layer) {
    std::unique_ptr<FileIStream> stream =
        NativeFileSystem::OpenIStreamIfExist(Join(layer, ConstValue::VersionMeta));
    if (!stream) return std::nullopt;
    const std::shared_ptr<LayerVersion> version = LayerVersion::Load(stream.get());
    if (!version) return std::nullopt;
    return version->Version();
}

/// The new layer reads back in place: the old layer and the volumes go, then the journal.
bool Finish(const Paths& paths) {
    bool ok = Remove(paths.output) && Remove(paths.previous);
    Step("old-removed");
    ok = Remove(paths.volumes) && ok;
    Step("volumes-removed");
    if (!ok) return false;  // the journal stays: the next repair removes what is left
    if (!Remove(paths.journal)) return false;
    SyncFolder(paths.temp);
    Step("journal-removed");
    return true;
}

/// R/temp/out holds the new layer and the journal is written: put it in place.
bool Complete(const Paths& paths, uint32_t version, const std::string& dir) {
    const bool hadLayer = Exists(paths.layer);
    if (hadLayer && ExchangeAllowed() &&
        ::renameat2(AT_FDCWD, paths.output.c_str(), AT_FDCWD, paths.layer.c_str(), RENAME_EXCHANGE) == 0) {
        SyncFolder(dir);
        SyncFolder(paths.temp);
        Step("exchanged");
    } else {
        // No exchange here (or no old layer): two renames, which the journal makes repairable.
        if (hadLayer) {
            if (Exists(paths.previous) && !Remove(paths.previous)) return false;
            if (!Rename(paths.layer, paths.previous)) return false;
            SyncFolder(dir);
            Step("moved-aside");
        }
        if (!Rename(paths.output, paths.layer)) {
            if (hadLayer && Rename(paths.previous, paths.layer)) SyncFolder(dir);
            return false;
        }
        SyncFolder(dir);
        SyncFolder(paths.temp);
        Step("moved-in");
    }
    if (VersionOf(paths.layer) != version) {
        Log::LogErrorFormat(kTag, "the new layer {0} does not read back as version {1}", paths.layer,
                            LayerVersion::GetVersionString(version));
        return false;  // the repair that follows puts the old layer back
    }
    Step("read-back");
    return Finish(paths);
}

struct Journal {
    std::string branch;
    uint32_t version = 0;
};

std::optional<Journal> ReadJournal(const std::string& path) {
    std::unique_ptr<FileIStream> stream = NativeFileSystem::OpenIStreamIfExist(path);
    if (!stream) return std::nullopt;
    std::string text;
    std::vector<uint8_t> block(4096);
    for (int32_t got; (got = stream->Read(block, 0, int32_t(block.size()))) > 0 && text.size() < 65536;)
        text.append(reinterpret_cast<const char*>(block.data()), size_t(got));
    const nlohmann::json json = stalwyn::json::ParseOrDiscard(text);
    if (!json.is_object()) return std::nullopt;
    const auto branch = json.find("branch");
    const auto version = json.find("version");
    if (branch == json.end() || !branch->is_string() || version == json.end() ||
        !version->is_number_unsigned() || version->get<uint64_t>() > UINT32_MAX)
        return std::nullopt;
    Journal journal{branch->get<std::string>(), uint32_t(version->get<uint64_t>())};
    // The branch names a folder beside the others: one plain name.
    if (journal.branch.empty() || journal.branch == "." || journal.branch == ".." ||
        journal.branch.find_first_of("/\\") != std::string::npos ||
        journal.branch.find('\0') != std::string::npos ||
        journal.branch == ConstValue::Overlay_temp || journal.branch == ConstValue::Overlay_cache)
        return std::nullopt;
    return journal;
}

}  // namespace

void LayerSwap::SetStepHook(std::function<void(std::string_view)> hook) {
    std::lock_guard lock(H().mutex);
    H().step = std::move(hook);
}

void LayerSwap::SetExchangeAllowed(bool allowed) {
    std::lock_guard lock(H().mutex);
    H().exchangeAllowed = allowed;
}

std::optional<uint32_t> LayerSwap::Swap(const std::string& resourceDir, const std::string& branch) {
    const Paths paths(resourceDir, branch);
    const std::optional<uint32_t> merged = VersionOf(paths.output);
    if (!merged) {
        Log::LogErrorFormat(kTag, "the merged layer {0} has no readable version file", paths.output);
        return std::nullopt;
    }
    const uint32_t version = *merged;
    const nlohmann::json journal = {{"branch", branch}, {"version", version}};
    if (const std::string error = engine::AtomicFile::Replace(
            paths.journal, journal.dump(), engine::AtomicFile::Durability::PowerLoss);
        !error.empty()) {
        Log::LogErrorFormat(kTag, "cannot write the journal {0}: {1}", paths.journal, error);
        return std::nullopt;
    }
    Step("journal");
    if (Complete(paths, version, resourceDir)) return version;
    // Not in place: undo what can be undone now; whatever is left the next repair sees.
    Repair(resourceDir);
    if (VersionOf(paths.layer) == version) return version;
    return std::nullopt;
}

bool LayerSwap::Repair(const std::string& resourceDir) {
    const std::string journalPath =
        Join(Join(resourceDir, ConstValue::Overlay_temp), kJournal);
    engine::AtomicFile::RemoveStaleTemporaries(journalPath);
    if (!Exists(journalPath)) return true;
    const std::optional<Journal> journal = ReadJournal(journalPath);
    if (!journal) {
        // The journal is written whole or not at all; one that does not read is not ours to
        // act on: the layer folders stay as they are.
        Log::LogErrorFormat(kTag, "{0} does not read as a swap journal; it is removed", journalPath);
        return Remove(journalPath);
    }
    const Paths paths(resourceDir, journal->branch);
    const std::string version = LayerVersion::GetVersionString(journal->version);
    if (VersionOf(paths.layer) == journal->version) {
        Log::LogInfoFormat(kTag, "{0}: the swap to {1} was done; removing what it left", paths.layer, version);
        return Finish(paths);
    }
    if (VersionOf(paths.output) == journal->version) {
        Log::LogInfoFormat(kTag, "{0}: completing the cut swap to {1}", paths.layer, version);
        if (Complete(paths, journal->version, resourceDir)) return true;
    }
    // The new layer is not whole anywhere: the old one comes back, the volumes stay for the
    // next merge.
    Log::LogWarningFormat(kTag, "{0}: rolling back the cut swap to {1}", paths.layer, version);
    if (const std::optional<uint32_t> old = VersionOf(paths.output); old && *old != journal->version) {
        // After an exchange R/temp/out holds the old layer.
        if (!Remove(paths.layer) || !Rename(paths.output, paths.layer)) return false;
        SyncFolder(resourceDir);
    } else if (!Exists(paths.layer) && Exists(paths.previous)) {
        if (!Rename(paths.previous, paths.layer)) return false;
        SyncFolder(resourceDir);
    }
    if (!Remove(paths.output) || !Remove(paths.previous)) return false;
    return Remove(journalPath);
}

void LayerSwap::RepairAll(const std::string& externalRoot) {
    std::error_code ec;
    for (fs::directory_iterator it(externalRoot, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec) || it->is_symlink(ec)) continue;
        Repair(it->path().string());
    }
}

}  // namespace stalwyn
