#pragma once
// The packed data format "nurvodata": many files in one, each with its SHA-256.
//
//   header (64 bytes)   "NURVODAT", format u32 (1), kind u32 (0 data, 1 patch),
//                       index offset u64, index size u64, SHA-256 of the index (32 bytes)
//   data                the files' bytes
//   index               at the end of the file: entry count u32, meta size u32, meta (UTF-8
//                       JSON), then per entry: path size u32, path, offset u64, size u64,
//                       SHA-256 (32 bytes)
// All numbers little-endian. Opening checks the header, the index checksum, every entry's bounds
// and path; Verify checks every file's checksum.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/nurvofs/Core.h"

namespace nurvofs {

enum class PackKind : uint32_t { Data = 0, Patch = 1 };

struct PackEntry {
    int64_t offset = 0;
    int64_t size = 0;
    Digest sha{};
};

class PackFile {
public:
    static constexpr char kMagic[8] = {'N', 'U', 'R', 'V', 'O', 'D', 'A', 'T'};
    static constexpr uint32_t kFormat = 1;
    static constexpr int64_t kHeaderSize = 64;

    /// Opens and checks a packed file; null with `error` set when it is not a sound one.
    static std::shared_ptr<PackFile> Open(const std::string& path, std::string& error);

    PackKind kind() const { return kind_; }
    const std::string& meta() const { return meta_; }
    const std::string& path() const { return file_->path(); }
    const std::map<std::string, PackEntry>& entries() const { return entries_; }
    const std::shared_ptr<SharedFile>& file() const { return file_; }

    std::shared_ptr<IStream> OpenEntry(const PackEntry& entry) const;
    /// Recomputes every file's checksum; false at the first mismatch or read error.
    bool Verify() const;

private:
    std::shared_ptr<SharedFile> file_;
    PackKind kind_ = PackKind::Data;
    std::string meta_;
    std::map<std::string, PackEntry> entries_;
};

/// Writes a packed file: Begin, Add for every file, Finish with the meta text.
class PackWriter {
public:
    PackWriter() = default;
    ~PackWriter();
    PackWriter(const PackWriter&) = delete;
    PackWriter& operator=(const PackWriter&) = delete;

    bool Begin(const std::string& path, PackKind kind, std::string& error);
    /// Copies `size` bytes of `source` in as file `innerPath`, hashing on the way; when
    /// `expected` is given, a different checksum fails the call. `onBytes` sees every block.
    template <class OnBytes>
    bool Add(const std::string& innerPath, IStream& source, int64_t size, const Digest* expected,
             std::string& error, OnBytes&& onBytes);
    bool Finish(const std::string& meta, std::string& error);
    /// Payload bytes written so far.
    int64_t payload() const { return position_ - PackFile::kHeaderSize; }

private:
    bool WriteAll(const void* data, size_t size, std::string& error);
    bool AddBlock(const char* data, size_t size, Sha256& hash, std::string& error);
    int fd_ = -1;
    std::string path_;
    PackKind kind_ = PackKind::Data;
    int64_t position_ = 0;
    std::vector<std::pair<std::string, PackEntry>> index_;
    std::vector<char> buffer_;
};

template <class OnBytes>
bool PackWriter::Add(const std::string& innerPath, IStream& source, int64_t size,
                     const Digest* expected, std::string& error, OnBytes&& onBytes) {
    if (fd_ < 0) {
        error = "writer not started";
        return false;
    }
    PackEntry entry;
    entry.offset = position_;
    entry.size = size;
    Sha256 hash;
    buffer_.resize(1 << 20);
    int64_t left = size;
    while (left > 0) {
        const int64_t want = std::min<int64_t>(left, static_cast<int64_t>(buffer_.size()));
        const int64_t got = source.Read(buffer_.data(), want);
        if (got != want) {
            error = "short read of " + innerPath;
            return false;
        }
        if (!AddBlock(buffer_.data(), static_cast<size_t>(got), hash, error)) return false;
        left -= got;
        onBytes(got);
    }
    entry.sha = hash.Final();
    if (expected && entry.sha != *expected) {
        error = "checksum mismatch of " + innerPath;
        return false;
    }
    index_.emplace_back(innerPath, entry);
    return true;
}

/// A packed data file as a file system (the handle of nurvofs_nurvodata_CreateFrom*).
class FileSystem;
std::shared_ptr<FileSystem> MakePackFileSystem(std::shared_ptr<PackFile> pack);
std::shared_ptr<PackFile> PackOf(const std::shared_ptr<FileSystem>& fs);

}  // namespace nurvofs
