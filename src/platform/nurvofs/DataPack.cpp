/*
 * Reads, checks and writes nurvodata files, and serves an opened one as a file system. Opening
 * goes from the fixed header to the index at the end of the file and returns a pack only when both
 * hold up; file contents are not hashed until Verify. Entry bytes are read on demand through one
 * shared descriptor. The writer reserves the header, appends the data, then the index, and fills
 * in the header last.
 */
#include "platform/nurvofs/DataPack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/nurvofs/Layer.h"

namespace nurvofs {
namespace {

// Bounds the memory Open allocates for an index it has not checked yet: 268435456 bytes.
constexpr int64_t kMaxIndexSize = int64_t{256} << 20;
constexpr uint32_t kMaxPathSize = 4096;
constexpr int64_t kEntryFixedSize = 4 + 8 + 8 + 32;

// Built byte by byte, so neither the host's byte order nor the alignment of p matters: 01 02 00 00
// gives 513. The caller checks that four bytes are there.
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t U64(const uint8_t* p) {
    return uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32;
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Reads the index bytes into the pack's tables; false with `error` on any inconsistency.
bool ParseIndex(const std::vector<uint8_t>& index, int64_t dataEnd, std::string& meta,
                std::map<std::string, PackEntry>& entries, std::string& error) {
    const uint8_t* p = index.data();
    const uint8_t* end = p + index.size();
    // Compares with the bytes left instead of forming p + n, which could point past the buffer.
    // The reads below rely on a call to this first.
    auto need = [&](int64_t n) { return end - p >= n; };
    if (!need(8)) return error = "index too short", false;
    const uint32_t count = U32(p);
    const uint32_t metaSize = U32(p + 4);
    p += 8;
    if (!need(metaSize)) return error = "meta outside the index", false;
    meta.assign(reinterpret_cast<const char*>(p), metaSize);
    p += metaSize;
    // Refuses an impossible count before the loop: 104 bytes left hold at most 104 / 52 = 2
    // entries, so a count of 3 fails here.
    if (int64_t(count) > (end - p) / kEntryFixedSize) return error = "entry count too large", false;
    for (uint32_t i = 0; i < count; ++i) {
        if (!need(4)) return error = "entry outside the index", false;
        const uint32_t pathSize = U32(p);
        p += 4;
        // One check covers the path and the 48 bytes after it (offset 8, size 8, digest 32), so
        // the reads below need none of their own.
        if (pathSize == 0 || pathSize > kMaxPathSize || !need(int64_t(pathSize) + 48))
            return error = "bad entry path size", false;
        const std::string raw(reinterpret_cast<const char*>(p), pathSize);
        p += pathSize;
        const std::optional<std::string> path = NormalizeInnerPath(raw, false);
        // The path must already be in normalized spelling: "/a" would become "a" and is refused.
        // Lookups use the normalized form, so the keys have to match it.
        if (!path || *path != raw) return error = "bad entry path", false;
        PackEntry entry;
        const uint64_t offset = U64(p);
        const uint64_t size = U64(p + 8);
        std::memcpy(entry.sha.data(), p + 16, 32);
        p += 48;
        // The offset is checked first so that dataEnd - offset cannot wrap, and subtracting avoids
        // the overflow offset + size could have. With dataEnd 1000 and offset 900, size 100 passes
        // and 101 fails.
        if (offset < uint64_t(PackFile::kHeaderSize) || offset > uint64_t(dataEnd) ||
            size > uint64_t(dataEnd) - offset)
            return error = "entry outside the data: " + raw, false;
        entry.offset = int64_t(offset);
        entry.size = int64_t(size);
        if (!entries.emplace(raw, entry).second) return error = "duplicate entry: " + raw, false;
    }
    if (p != end) return error = "bytes after the last entry", false;
    return true;
}

}  // namespace

std::shared_ptr<PackFile> PackFile::Open(const std::string& path, std::string& error) {
    // Not blocking in the open (a FIFO in place of the file would hold the caller for good); for
    // the regular file the check below insists on, the flag changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // The SharedFile owns the descriptor from here on, which is why the error returns below do not
    // close it.
    auto file = std::make_shared<SharedFile>(fd, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        return nullptr;
    }
    const int64_t fileSize = st.st_size;
    uint8_t header[kHeaderSize];
    if (fileSize < kHeaderSize || file->ReadAt(header, kHeaderSize, 0) != kHeaderSize) {
        error = path + ": too short for a nurvodata header";
        return nullptr;
    }
    if (std::memcmp(header, kMagic, 8) != 0) {
        error = path + ": not a nurvodata file";
        return nullptr;
    }
    if (U32(header + 8) != kFormat) {
        error = path + ": unknown nurvodata format " + std::to_string(U32(header + 8));
        return nullptr;
    }
    const uint32_t kind = U32(header + 12);
    const uint64_t indexOffset = U64(header + 16);
    const uint64_t indexSize = U64(header + 24);
    // The index must reach exactly to the end of the file: with 1000 bytes and an index at 900,
    // only size 100 passes. Limiting kind keeps the later cast to PackKind on a named value.
    if (kind > uint32_t(PackKind::Patch) || indexOffset < uint64_t(kHeaderSize) ||
        indexSize > uint64_t(kMaxIndexSize) || indexOffset > uint64_t(fileSize) ||
        indexSize != uint64_t(fileSize) - indexOffset) {
        error = path + ": bad nurvodata header";
        return nullptr;
    }
    std::vector<uint8_t> index(indexSize);
    if (file->ReadAt(index.data(), int64_t(indexSize), int64_t(indexOffset)) !=
        int64_t(indexSize)) {
        error = path + ": cannot read the index";
        return nullptr;
    }
    Sha256 hash;
    hash.Update(index.data(), index.size());
    if (std::memcmp(hash.Final().data(), header + 32, 32) != 0) {
        error = path + ": index checksum mismatch";
        return nullptr;
    }
    auto pack = std::make_shared<PackFile>();
    pack->file_ = std::move(file);
    pack->kind_ = PackKind(kind);
    std::string why;
    // The index offset doubles as the end of the data, so no entry can reach into the index. A
    // failure may leave the tables half filled; the pack is then dropped.
    if (!ParseIndex(index, int64_t(indexOffset), pack->meta_, pack->entries_, why)) {
        error = path + ": " + why;
        return nullptr;
    }
    return pack;
}

std::shared_ptr<IStream> PackFile::OpenEntry(const PackEntry& entry) const {
    return OpenSliceIStream(file_, entry.offset, entry.size);
}

bool PackFile::Verify() const {
    std::vector<char> buffer(1 << 20);
    for (const auto& [path, entry] : entries_) {
        Sha256 hash;
        int64_t done = 0;
        // Blocks of up to 1 MiB keep memory fixed whatever the file size. An empty file skips the
        // loop and is compared with the digest of no bytes.
        while (done < entry.size) {
            const int64_t want = std::min<int64_t>(entry.size - done, int64_t(buffer.size()));
            if (file_->ReadAt(buffer.data(), want, entry.offset + done) != want) {
                LogError("nurvodata verify: cannot read " + path + " in " + file_->path());
                return false;
            }
            hash.Update(buffer.data(), size_t(want));
            done += want;
        }
        if (hash.Final() != entry.sha) {
            LogError("nurvodata verify: checksum mismatch of " + path + " in " + file_->path());
            return false;
        }
    }
    return true;
}

PackWriter::~PackWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(path_.c_str());  // never finished: leave no half-written volume behind
    }
}

bool PackWriter::Begin(const std::string& path, PackKind kind, std::string& error) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    kind_ = kind;
    index_.clear();
    position_ = 0;
    // Zeros hold the header's place until Finish and move position_ to 64, the offset of the first
    // file.
    const std::vector<char> zeros(PackFile::kHeaderSize, 0);
    return WriteAll(zeros.data(), zeros.size(), error);
}

bool PackWriter::WriteAll(const void* data, size_t size, std::string& error) {
    const auto* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        // pwrite may take only part of the data, so the loop goes on from done. A result of 0 sets
        // no errno, hence the ENOSPC below.
        const ssize_t put = ::pwrite(fd_, p + done, size - done, position_ + int64_t(done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            error = "write to " + path_ + " failed: " + std::strerror(put < 0 ? errno : ENOSPC);
            return false;
        }
        done += size_t(put);
    }
    // Moves only once the whole block is written; a failed call leaves position_ where it was.
    position_ += int64_t(size);
    return true;
}

bool PackWriter::AddBlock(const char* data, size_t size, Sha256& hash, std::string& error) {
    hash.Update(data, size);
    return WriteAll(data, size, error);
}

// Paths are written as Add received them, so they must be distinct and normalized, or ParseIndex
// refuses the file. When a write fails, fd_ stays set and the destructor removes the file.
bool PackWriter::Finish(const std::string& meta, std::string& error) {
    if (fd_ < 0) return error = "writer not started", false;
    std::vector<uint8_t> index;
    PutU32(index, uint32_t(index_.size()));
    PutU32(index, uint32_t(meta.size()));
    index.insert(index.end(), meta.begin(), meta.end());
    for (const auto& [path, entry] : index_) {
        PutU32(index, uint32_t(path.size()));
        index.insert(index.end(), path.begin(), path.end());
        PutU64(index, uint64_t(entry.offset));
        PutU64(index, uint64_t(entry.size));
        index.insert(index.end(), entry.sha.begin(), entry.sha.end());
    }
    const int64_t indexOffset = position_;
    if (!WriteAll(index.data(), index.size(), error)) return false;
    Sha256 hash;
    hash.Update(index.data(), index.size());
    const Digest digest = hash.Final();
    // The fields must land where Open reads them: magic 0, format 8, kind 12, index offset 16,
    // index size 24, digest 32, 64 bytes in all.
    std::vector<uint8_t> header(PackFile::kMagic, PackFile::kMagic + 8);
    PutU32(header, PackFile::kFormat);
    PutU32(header, uint32_t(kind_));
    PutU64(header, uint64_t(indexOffset));
    PutU64(header, uint64_t(index.size()));
    header.insert(header.end(), digest.begin(), digest.end());
    const int64_t end = position_;
    // Rewinds so that WriteAll replaces the reserved zeros. With this step last, a file cut short
    // earlier has no magic and Open turns it down.
    position_ = 0;
    if (!WriteAll(header.data(), header.size(), error)) return false;
    position_ = end;
    if (::close(fd_) != 0) {
        // Cleared on failure too, so the destructor does not close a number that may by then
        // belong to another file.
        fd_ = -1;
        ::unlink(path_.c_str());
        return error = "closing " + path_ + " failed", false;
    }
    fd_ = -1;
    return true;
}

namespace {

class PackFileSystem final : public FileSystem {
public:
    explicit PackFileSystem(std::shared_ptr<PackFile> pack) : pack_(std::move(pack)) {}

    std::shared_ptr<IStream> Open(const std::string& path) override {
        const std::optional<std::string> inner = NormalizeInnerPath(path, false);
        if (!inner) return nullptr;
        auto it = pack_->entries().find(*inner);
        return it == pack_->entries().end() ? nullptr : pack_->OpenEntry(it->second);
    }
    // The empty path is the root here, while Open refuses it. Directories are not stored: "a" is
    // one when some entry starts with "a/".
    int32_t FileType(const std::string& path) override {
        const std::optional<std::string> inner = NormalizeInnerPath(path, true);
        if (!inner) return NURVOFS_FILETYPE_NONE;
        return TypeIn(pack_->entries(), *inner);
    }
    // A folder without entries gives an empty list; nullopt is kept for paths that cannot be
    // normalized.
    std::optional<std::vector<std::string>> List(const std::string& dir) override {
        const std::optional<std::string> inner = NormalizeInnerPath(dir, true);
        if (!inner) return std::nullopt;
        return ListIn(pack_->entries(), *inner);
    }
    const std::shared_ptr<PackFile>& pack() const { return pack_; }

private:
    std::shared_ptr<PackFile> pack_;
};

}  // namespace

std::shared_ptr<FileSystem> MakePackFileSystem(std::shared_ptr<PackFile> pack) {
    return std::make_shared<PackFileSystem>(std::move(pack));
}

// Null for a null fs as well as for other kinds of file system.
std::shared_ptr<PackFile> PackOf(const std::shared_ptr<FileSystem>& fs) {
    auto* packFs = dynamic_cast<PackFileSystem*>(fs.get());
    return packFs ? packFs->pack() : nullptr;
}

}  // namespace nurvofs
