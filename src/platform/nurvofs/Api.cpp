// The 44 functions of nurvofs.h and the bridge entry. Every entry checks its arguments, catches
// every error of the internals and answers with the interface's failure value.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/nurvofs/Handles.h"
#include "platform/nurvofs/Merger.h"
#include "platform/nurvofs/Overlay.h"
#include "platform/nurvofs/nurvofs.h"
#include "platform/nurvofs/nurvofs_bridge.h"

using namespace nurvofs;
namespace fs = std::filesystem;

namespace {

// Runs body and hands back its result; an exception becomes a log line and the given failure
// value, so none crosses into the C caller. R comes from the type of failure, and a lambda with
// several returns needs the same type in each, which is why the bodies below spell out int64_t(-1)
// or nurvofs_bool(0) instead of a bare number. The void entries pass a dummy 0 and ignore the
// result.
template <class F, class R>
R Guard(R failure, F&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        LogError(std::string("nurvofs: ") + e.what());
    } catch (...) {
        LogError("nurvofs: unknown error");
    }
    return failure;
}

// Compact JSON, no indentation. The replace handler puts U+FFFD in place of bytes that are not
// UTF-8, where the default one would throw and fail the whole call.
std::string Dump(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Stores the text in the cell as the interface describes; returns its length.
int64_t PutText(char** cell, const std::string& text) {
    // The cell is left alone here; callers have already set it to null, so a length of 0 goes with
    // a null pointer. An empty list does not end up here: it is dumped as "[]" and has length 2.
    if (text.empty()) return 0;
    // Plain malloc, because the caller gives the text back through nurvofs_Free, which calls free.
    // The extra byte holds the terminator and is not part of the returned length.
    auto* buffer = static_cast<char*>(std::malloc(text.size() + 1));
    if (!buffer) return -1;
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    *cell = buffer;
    return int64_t(text.size());
}

// Links are a matter for the caller: a status from fs::status describes the target, so a link to a
// folder is a directory here. Devices, sockets and pipes come out as unknown.
int32_t TypeOf(const fs::file_status& status) {
    switch (status.type()) {
        case fs::file_type::not_found:
            return NURVOFS_FILETYPE_NONE;
        case fs::file_type::regular:
            return NURVOFS_FILETYPE_REGULAR;
        case fs::file_type::directory:
            return NURVOFS_FILETYPE_DIRECTORY;
        default:
            return NURVOFS_FILETYPE_UNKNOWN;
    }
}

// Works from the bottom up: children are cleaned first, so a folder that held nothing but empty
// folders is itself empty when tested. With a/b below dir and no files, b goes, then a. If a holds
// a file it stays, and that is no failure. The top folder dir is kept in either case.
bool RemoveEmptyBelow(const fs::path& dir) {
    std::error_code ec;
    bool ok = true;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // The link test has to come first: is_directory follows links, and the recursion would
        // then delete folders in a tree outside dir.
        if (it->is_symlink(ec) || !it->is_directory(ec)) continue;
        // The call stands left of && so that it runs even after an earlier failure; swapped, one
        // failed sibling would stop the cleaning of the rest.
        ok = RemoveEmptyBelow(it->path()) && ok;
        if (fs::is_empty(it->path(), ec) && !ec) ok = fs::remove(it->path(), ec) && ok;
    }
    return ok && !ec;
}

int64_t IRead(const std::shared_ptr<IStream>& s, void* buf, int64_t n) {
    return s ? s->Read(buf, n) : -1;
}

}  // namespace

extern "C" {

// Same heap as the texts returned through a cell, so nurvofs_Free releases both.
void* nurvofs_Alloc(int64_t size) {
    if (size <= 0) return nullptr;
    return std::malloc(size_t(size));
}

void nurvofs_Free(void* p) {
    std::free(p);
}

void nurvofs_SetLogDelegate(nurvofs_LogDelegate callback) {
    SetLogDelegate(callback);
}

int32_t nurvofs_native_GetFileType(const char* path) {
    if (!path) return NURVOFS_FILETYPE_UNKNOWN;
    return Guard(int32_t(NURVOFS_FILETYPE_UNKNOWN), [&] {
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        // A missing path can set ec as well as the type not_found. It is let through so that it
        // answers NONE, while other errors, such as a parent folder that may not be searched,
        // answer UNKNOWN.
        if (ec && status.type() != fs::file_type::not_found)
            return int32_t(NURVOFS_FILETYPE_UNKNOWN);
        return TypeOf(status);
    });
}

int64_t nurvofs_native_GetFileSize(const char* path) {
    if (!path) return -1;
    return Guard(int64_t(-1), [&] {
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        return ec ? int64_t(-1) : int64_t(size);
    });
}

nurvofs_bool nurvofs_native_CreateDirectory(const char* dir) {
    if (!dir || !*dir) return 0;
    return Guard(nurvofs_bool(0), [&] {
        std::error_code ec;
        fs::create_directories(dir, ec);
        // Success is judged by the state afterwards, because create_directories returns false for
        // a folder that already existed. Asking twice for the same folder therefore succeeds both
        // times.
        return nurvofs_bool(fs::is_directory(dir, ec));
    });
}

nurvofs_bool nurvofs_native_RemoveFile(const char* path) {
    if (!path || !*path) return 0;
    return Guard(nurvofs_bool(0), [&] {
        std::error_code ec;
        // symlink_status looks at the link and not at its target, so a link to a folder is removed
        // like a file and a dangling link still counts as existing.
        const fs::file_status status = fs::symlink_status(path, ec);
        if (ec || fs::is_directory(status) || !fs::exists(status)) return nurvofs_bool(0);
        return nurvofs_bool(fs::remove(path, ec) && !ec);
    });
}

nurvofs_bool nurvofs_native_RemoveDirectory(const char* dir) {
    if (!dir || !*dir) return 0;
    return Guard(nurvofs_bool(0), [&] {
        std::error_code ec;
        // A link to a folder is refused, as is a missing path; only a real folder reaches
        // remove_all.
        if (!fs::is_directory(fs::symlink_status(dir, ec))) return nurvofs_bool(0);
        fs::remove_all(dir, ec);
        return nurvofs_bool(!ec);
    });
}

nurvofs_bool nurvofs_native_CleanEmptyDirectory(const char* dir) {
    if (!dir || !*dir) return 0;
    return Guard(nurvofs_bool(0), [&] {
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(dir, ec))) return nurvofs_bool(0);
        return nurvofs_bool(RemoveEmptyBelow(dir));
    });
}

// Renames when it can and falls back to copy and delete between file systems. The target may be
// missing or an empty folder; anything else there is logged and refused before the source is
// touched. Missing parents of dst are created.
nurvofs_bool nurvofs_native_MoveDirectory(const char* src, const char* dst) {
    if (!src || !dst || !*src || !*dst) return 0;
    return Guard(nurvofs_bool(0), [&] {
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(src, ec))) return nurvofs_bool(0);
        if (fs::exists(fs::symlink_status(dst, ec))) {
            if (!fs::is_directory(dst, ec) || !fs::is_empty(dst, ec)) {
                LogError(std::string("MoveDirectory: target exists: ") + dst);
                return nurvofs_bool(0);
            }
            // The empty target is cleared out of the way so that the rename or the copy starts
            // from a free name.
            fs::remove(dst, ec);
        }
        const fs::path parent = fs::path(dst).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
        fs::rename(src, dst, ec);
        // rename cannot cross file systems and reports this error with the source untouched. Other
        // errors keep ec set and fall through to the final return.
        if (ec == std::errc::cross_device_link) {
            ec.clear();
            // copy_symlinks recreates links as links; without it the copy would follow them and
            // duplicate their targets.
            fs::copy(src, dst, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
            if (ec) {
                // Half a copy is worse than none for the caller, so it is removed. The source is
                // still whole at this point, since it is deleted only after a complete copy.
                std::error_code ignored;
                fs::remove_all(dst, ignored);
                return nurvofs_bool(0);
            }
            fs::remove_all(src, ec);
        }
        return nurvofs_bool(!ec);
    });
}

nurvofs_handle nurvofs_native_OpenIStream(const char* path) {
    if (!path) return NURVOFS_INVALID_HANDLE;
    return Guard(NURVOFS_INVALID_HANDLE, [&] { return Handles::Add(OpenFileIStream(path)); });
}

nurvofs_handle nurvofs_native_OpenOStream(const char* path) {
    if (!path || !*path) return NURVOFS_INVALID_HANDLE;
    return Guard(NURVOFS_INVALID_HANDLE, [&] { return Handles::Add(OpenFileOStream(path)); });
}

// Lists the regular files below dir at any depth as a JSON array of paths that start with dir as
// given. For dir "/data/x//" holding a/b.txt the base becomes "/data/x", the text is
// ["/data/x/a/b.txt"] and the result is its length, 19.
int64_t nurvofs_native_GetAllFiles(const char* dir, char** cell) {
    // Checked before everything else, because the next step writes through cell; from then on each
    // failure leaves a null pointer there and not an old value.
    if (!cell) return -1;
    *cell = nullptr;
    if (!dir || !*dir) return -1;
    return Guard(int64_t(-1), [&] {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) return int64_t(-1);
        std::string base = dir;
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        std::vector<std::string> paths;
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string rel = fs::relative(it->path(), dir, ec).generic_string();
            // Such a name would have its bad bytes replaced by Dump and come out as a path that
            // opens nothing.
            if (!IsValidUtf8(rel)) {
                LogWarn("GetAllFiles: skipping a name that is not UTF-8");
                continue;
            }
            paths.push_back(base + "/" + rel);
        }
        // An error during the walk fails the call, so the caller never takes a partial list for a
        // full one.
        if (ec) return int64_t(-1);
        // Directory order is unspecified; sorting by bytes makes the result repeatable.
        std::sort(paths.begin(), paths.end());
        return PutText(cell, Dump(paths));
    });
}

nurvofs_handle nurvofs_assetmanager_OpenIStream(const char* path) {
    if (!path) return NURVOFS_INVALID_HANDLE;
    return Guard(NURVOFS_INVALID_HANDLE, [&] {
        // The false refuses an empty path, which would mean the root folder and not a file.
        const std::optional<fs::path> resolved = ResolveAssetPath(path, false);
        return resolved ? Handles::Add(OpenFileIStream(resolved->string()))
                        : NURVOFS_INVALID_HANDLE;
    });
}

// Output streams are input streams too, but an input handle is never an output one.
int64_t nurvofs_istream_Read(nurvofs_handle h, void* buf, int64_t n) {
    return Guard(int64_t(-1), [&] {
        auto s = Handles::Get<IStream>(h);
        // dynamic_cast of a null pointer is null, so an unknown handle passes this test and gets
        // its -1 from IRead. The functions below call the stream directly and so test s first.
        return dynamic_cast<OStream*>(s.get()) ? int64_t(-1) : IRead(s, buf, n);
    });
}
int64_t nurvofs_istream_Seek(nurvofs_handle h, int64_t offset, int32_t origin) {
    return Guard(int64_t(-1), [&] {
        auto s = Handles::Get<IStream>(h);
        return !s || dynamic_cast<OStream*>(s.get()) ? int64_t(-1) : s->Seek(offset, origin);
    });
}
int64_t nurvofs_istream_GetPosition(nurvofs_handle h) {
    return Guard(int64_t(-1), [&] {
        auto s = Handles::Get<IStream>(h);
        return !s || dynamic_cast<OStream*>(s.get()) ? int64_t(-1) : s->Position();
    });
}
int64_t nurvofs_istream_GetLength(nurvofs_handle h) {
    return Guard(int64_t(-1), [&] {
        auto s = Handles::Get<IStream>(h);
        return !s || dynamic_cast<OStream*>(s.get()) ? int64_t(-1) : s->Length();
    });
}
void nurvofs_istream_Close(nurvofs_handle h) {
    Guard(0, [&] {
        auto s = Handles::Get<IStream>(h);
        // Looked up before it is taken, so that an output handle passed here stays open. The local
        // s still holds a share, and the stream ends when the lambda returns.
        if (s && !dynamic_cast<OStream*>(s.get())) Handles::Take<IStream>(h);
        return 0;
    });
}

int64_t nurvofs_ostream_Read(nurvofs_handle h, void* buf, int64_t n) {
    return Guard(int64_t(-1), [&] {
        auto s = Handles::Get<OStream>(h);
        return s ? s->Read(buf, n) : int64_t(-1);
    });
}
int64_t nurvofs_ostream_Write(nurvofs_handle h, const void* buf, int64_t n) {
    return Guard(int64_t(-1), [&] {
        // The local s keeps the stream alive for the whole call, even if another thread closes the
        // handle meanwhile. The other stream functions rely on the same thing.
        auto s = Handles::Get<OStream>(h);
        return s ? s->Write(buf, n) : int64_t(-1);
    });
}
int64_t nurvofs_ostream_Seek(nurvofs_handle h, int64_t offset, int32_t origin) {
    return Guard(int64_t(-1), [&] {
        auto s = Handles::Get<OStream>(h);
        return s ? s->Seek(offset, origin) : int64_t(-1);
    });
}
int64_t nurvofs_ostream_GetPosition(nurvofs_handle h) {
    return Guard(int64_t(-1), [&] {
        auto s = Handles::Get<OStream>(h);
        return s ? s->Position() : int64_t(-1);
    });
}
int64_t nurvofs_ostream_GetLength(nurvofs_handle h) {
    return Guard(int64_t(-1), [&] {
        auto s = Handles::Get<OStream>(h);
        return s ? s->Length() : int64_t(-1);
    });
}
void nurvofs_ostream_Close(nurvofs_handle h) {
    Guard(0, [&] {
        Handles::Take<OStream>(h);
        return 0;
    });
}

nurvofs_handle nurvofs_filesystem_OpenIStream(nurvofs_handle fs, const char* path) {
    if (!path) return NURVOFS_INVALID_HANDLE;
    return Guard(NURVOFS_INVALID_HANDLE, [&] {
        auto system = Handles::Get<FileSystem>(fs);
        return system ? Handles::Add(system->Open(path)) : NURVOFS_INVALID_HANDLE;
    });
}

int32_t nurvofs_filesystem_GetFileType(nurvofs_handle fs, const char* path) {
    if (!path) return NURVOFS_FILETYPE_UNKNOWN;
    return Guard(int32_t(NURVOFS_FILETYPE_UNKNOWN), [&] {
        auto system = Handles::Get<FileSystem>(fs);
        return system ? system->FileType(path) : int32_t(NURVOFS_FILETYPE_UNKNOWN);
    });
}

int64_t nurvofs_filesystem_GetAllFiles(nurvofs_handle fs, const char* dir, char** cell) {
    if (!cell) return -1;
    *cell = nullptr;
    if (!dir) return -1;
    return Guard(int64_t(-1), [&] {
        auto system = Handles::Get<FileSystem>(fs);
        if (!system) return int64_t(-1);
        const std::optional<std::vector<std::string>> files = system->List(dir);
        // No list is a failure and gives -1, but a list without entries is a success: the text
        // "[]" with length 2.
        return files ? PutText(cell, Dump(*files)) : int64_t(-1);
    });
}

void nurvofs_filesystem_Close(nurvofs_handle fs) {
    Guard(0, [&] {
        Handles::Take<FileSystem>(fs);
        return 0;
    });
}

namespace {
// Opens a pack by its real path and wraps it as a file system with a handle of its own. It has no
// Guard, so it must be called from inside one, as both functions below do.
nurvofs_handle OpenData(const std::string& path) {
    std::string error;
    std::shared_ptr<PackFile> pack = PackFile::Open(path, error);
    if (!pack) {
        LogError("nurvodata: " + error);
        return NURVOFS_INVALID_HANDLE;
    }
    // Patch volumes open through the same PackFile::Open, so the kind has to be checked before one
    // is offered as a file system.
    if (pack->kind() != PackKind::Data) {
        LogError("nurvodata: a patch volume is not a data file: " + path);
        return NURVOFS_INVALID_HANDLE;
    }
    return Handles::Add(MakePackFileSystem(std::move(pack)));
}
}  // namespace

nurvofs_handle nurvofs_nurvodata_CreateFromNative(const char* path) {
    if (!path || !*path) return NURVOFS_INVALID_HANDLE;
    return Guard(NURVOFS_INVALID_HANDLE, [&] { return OpenData(path); });
}

nurvofs_handle nurvofs_nurvodata_CreateFromAssetManager(const char* path) {
    if (!path) return NURVOFS_INVALID_HANDLE;
    return Guard(NURVOFS_INVALID_HANDLE, [&] {
        const std::optional<fs::path> resolved = ResolveAssetPath(path, false);
        return resolved ? OpenData(resolved->string()) : NURVOFS_INVALID_HANDLE;
    });
}

nurvofs_bool nurvofs_nurvodata_Verify(nurvofs_handle fs) {
    return Guard(nurvofs_bool(0), [&] {
        std::shared_ptr<PackFile> pack = PackOf(Handles::Get<FileSystem>(fs));
        return nurvofs_bool(pack && pack->Verify());
    });
}

nurvofs_handle nurvofs_overlay_Create(void) {
    return Guard(NURVOFS_INVALID_HANDLE, [] { return Handles::Add(std::make_shared<Overlay>()); });
}

namespace {
// Shared by the two folder variants, whose Guard it runs under. The layer is built completely
// before it is added, so a folder that fails to build leaves the overlay as it was. The name
// carries the origin as a prefix, such as "native:/data/mod" for the folder /data/mod.
nurvofs_bool AddFolder(nurvofs_handle fs, const std::string& root, const std::string& name) {
    auto overlay = Handles::Get<Overlay>(fs);
    if (!overlay) return 0;
    std::string error;
    std::shared_ptr<Layer> layer = BuildFolderLayer(root, name, error);
    if (!layer) {
        LogError("overlay AddLayer: " + error);
        return 0;
    }
    overlay->AddLayer(std::move(layer));
    return 1;
}
}  // namespace

nurvofs_bool nurvofs_overlay_AddLayerFromAssetManager(nurvofs_handle fs, const char* dir) {
    if (!dir) return 0;
    return Guard(nurvofs_bool(0), [&] {
        // Tested ahead of the path, since ResolveAssetPath writes to the log and a bad handle
        // should answer without that.
        if (!Handles::Get<Overlay>(fs)) return nurvofs_bool(0);
        // The parameter fs hides the namespace alias for ordinary use, but a name before :: is
        // looked up among namespaces and types only, so fs::path still means the library. The true
        // allows an empty dir, which stands for the whole root.
        const std::optional<fs::path> resolved = ResolveAssetPath(dir, true);
        return resolved ? AddFolder(fs, resolved->string(), std::string("assetmanager:") + dir)
                        : nurvofs_bool(0);
    });
}

nurvofs_bool nurvofs_overlay_AddLayerFromNaitve(nurvofs_handle fs, const char* dir) {
    if (!dir || !*dir) return 0;
    return Guard(nurvofs_bool(0), [&] { return AddFolder(fs, dir, std::string("native:") + dir); });
}

// Takes two handles: the overlay to extend and an opened data file whose folder dir becomes the
// layer. For the pack /data/base and dir "res" the layer is named "nurvodata:/data/base#res".
nurvofs_bool nurvofs_overlay_AddLayer(nurvofs_handle fs, nurvofs_handle dataFs, const char* dir) {
    if (!dir) return 0;
    return Guard(nurvofs_bool(0), [&] {
        auto overlay = Handles::Get<Overlay>(fs);
        std::shared_ptr<PackFile> pack = PackOf(Handles::Get<FileSystem>(dataFs));
        if (!overlay || !pack) return nurvofs_bool(0);
        std::string error;
        std::shared_ptr<Layer> layer =
            BuildPackLayer(pack, dir, "nurvodata:" + pack->path() + "#" + dir, error);
        if (!layer) {
            LogError("overlay AddLayer: " + error);
            return nurvofs_bool(0);
        }
        overlay->AddLayer(std::move(layer));
        return nurvofs_bool(1);
    });
}

nurvofs_bool nurvofs_overlay_RefreshFileList(nurvofs_handle fs) {
    return Guard(nurvofs_bool(0), [&] {
        auto overlay = Handles::Get<Overlay>(fs);
        return nurvofs_bool(overlay && overlay->Refresh());
    });
}

int64_t nurvofs_overlay_GetLayerVersion(nurvofs_handle fs, char** cell) {
    if (!cell) return -1;
    *cell = nullptr;
    return Guard(int64_t(-1), [&] {
        auto overlay = Handles::Get<Overlay>(fs);
        if (!overlay) return int64_t(-1);
        const std::optional<std::string> text = overlay->LayerVersion();
        // Three outcomes: -1 for a bad handle or an error, 0 with a null cell when there is no
        // version text, otherwise the length.
        return text ? PutText(cell, *text) : int64_t(0);
    });
}

int64_t nurvofs_overlay_GetLayerFiles(nurvofs_handle fs, char** cell) {
    if (!cell) return -1;
    *cell = nullptr;
    return Guard(int64_t(-1), [&] {
        auto overlay = Handles::Get<Overlay>(fs);
        return overlay ? PutText(cell, overlay->LayerFiles()) : int64_t(-1);
    });
}

int64_t nurvofs_overlay_GetFileURI(nurvofs_handle fs, const char* path, char** cell) {
    if (!cell) return -1;
    *cell = nullptr;
    if (!path) return -1;
    return Guard(int64_t(-1), [&] {
        auto overlay = Handles::Get<Overlay>(fs);
        if (!overlay) return int64_t(-1);
        const std::optional<std::string> uri = overlay->FileUri(path);
        // A path without a URI is an ordinary answer, 0 with a null cell, and differs from the -1
        // of a failed call.
        return uri ? PutText(cell, *uri) : int64_t(0);
    });
}

nurvofs_handle nurvofs_merger_CreateAndAddPatch(const char* mergeInfoJson) {
    if (!mergeInfoJson) return NURVOFS_INVALID_HANDLE;
    return Guard(NURVOFS_INVALID_HANDLE,
                 [&] { return Handles::Add(MergeJob::Create(mergeInfoJson)); });
}

nurvofs_bool nurvofs_merger_GetProgress(nurvofs_handle h, int64_t* complete, int64_t* total) {
    return Guard(nurvofs_bool(0), [&] {
        auto job = Handles::Get<MergeJob>(h);
        if (!job) return nurvofs_bool(0);
        // Read into locals first, so either pointer may be null and neither target is written when
        // the handle is bad.
        int64_t c = 0, t = 0;
        job->Progress(c, t);
        if (complete) *complete = c;
        if (total) *total = t;
        return nurvofs_bool(1);
    });
}

nurvofs_bool nurvofs_merger_Merge(nurvofs_handle h, const char* outDir, int64_t volumeSize) {
    if (!outDir) return 0;
    return Guard(nurvofs_bool(0), [&] {
        // job holds a share for as long as the merge runs, so releasing the handle from another
        // thread does not destroy the object under it.
        auto job = Handles::Get<MergeJob>(h);
        return nurvofs_bool(job && job->Merge(outDir, volumeSize));
    });
}

void nurvofs_merger_Release(nurvofs_handle h) {
    Guard(0, [&] {
        Handles::Take<MergeJob>(h);
        return 0;
    });
}

nurvofs_bool nurvofs_bridge_InitAssetManager(const char* root) {
    return Guard(nurvofs_bool(0), [&] {
        // A null or empty root clears the stored one. The answer is then 0, and asset paths fail
        // until a new root is set.
        if (!root || !*root) {
            SetAssetRoot({});
            return nurvofs_bool(0);
        }
        std::error_code ec;
        SetAssetRoot(root);
        // The root is stored before this test, so a 0 here reports that it is no folder at present
        // but does not undo the setting.
        return nurvofs_bool(fs::is_directory(root, ec));
    });
}

}  // extern "C"
