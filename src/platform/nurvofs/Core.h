#pragma once
// Internals shared by the library's parts: the objects behind handles, streams over file
// descriptors, the path rules for paths inside layers, SHA-256 and the log callback.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nurvofs/nurvofs.h"

namespace nurvofs {

/// Anything a handle can name.
class Object {
public:
    virtual ~Object() = default;
};

/// A readable byte stream with a position. Thread-safe per object.
class IStream : public Object {
public:
    /// Bytes read (short only at the end), or -1.
    virtual int64_t Read(void* buf, int64_t n) = 0;
    /// New position, or -1 (bad origin, negative result).
    virtual int64_t Seek(int64_t offset, int32_t origin) = 0;
    virtual int64_t Position() = 0;
    virtual int64_t Length() = 0;
};

/// A writable stream; it also reads what it holds.
class OStream : public IStream {
public:
    /// Bytes written, or -1; a short count only when the disk refused the rest.
    virtual int64_t Write(const void* buf, int64_t n) = 0;
};

/// An open file descriptor shared by the streams cut from it (entries of a packed file).
class SharedFile {
public:
    explicit SharedFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~SharedFile();
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    /// Reads exactly n bytes at offset (fewer only at the end of the file), or -1.
    int64_t ReadAt(void* buf, int64_t n, int64_t offset) const;

private:
    int fd_;
    std::string path_;
};

/// Opens a plain file for reading; null when it is not a readable regular file.
std::shared_ptr<IStream> OpenFileIStream(const std::string& path);
/// Creates or truncates a plain file for writing and reading; null on failure.
std::shared_ptr<OStream> OpenFileOStream(const std::string& path);
/// A read-only window [offset, offset + size) of a shared file.
std::shared_ptr<IStream> OpenSliceIStream(std::shared_ptr<SharedFile> file, int64_t offset,
                                          int64_t size);

/// A path inside a layer in its one spelling: '/'-separated segments, no empty, "." or ".."
/// segment, no backslash or control character, valid UTF-8. Leading '/' are dropped. Empty when
/// `allowEmpty` (the layer root) and the path names nothing else; nullopt when not acceptable.
std::optional<std::string> NormalizeInnerPath(std::string_view path, bool allowEmpty);
/// Whether the text is valid UTF-8.
bool IsValidUtf8(std::string_view text);
/// `candidate` with every link resolved, when it lies inside `root` (also resolved); nullopt
/// otherwise. The one check of every path that comes from content.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                   const std::filesystem::path& candidate);

using Digest = std::array<uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void Update(const void* data, size_t size);
    Digest Final();

private:
    void* ctx_;
};

std::string ToHex(const Digest& digest);

/// Sends a line to the installed log callback, if any.
void LogInfo(const std::string& message);
void LogWarn(const std::string& message);
void LogError(const std::string& message);
void SetLogDelegate(nurvofs_LogDelegate callback);

/// The folder playing the app package; empty when none is set.
std::string AssetRoot();
void SetAssetRoot(std::string root);
/// The app-package path resolved below the root, or nullopt (no root, bad path, outside).
std::optional<std::filesystem::path> ResolveAssetPath(std::string_view path, bool allowEmpty);

}  // namespace nurvofs
