/*
 * Supplies the file streams, path checks, hashing, logging and asset root that the rest of the
 * library builds on. A stream keeps its own position under its own mutex and reads by absolute
 * offset, so slices of one shared file do not disturb each other. Paths from callers pass two
 * stages: a check of the text, then a check of the resolved location against the root, which also
 * catches links. The log callback and the asset root are process-wide state, guarded by an atomic
 * and a shared mutex.
 */
#include "platform/nurvofs/Core.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <limits>
#include <new>
#include <shared_mutex>
#include <system_error>

namespace nurvofs {
namespace fs = std::filesystem;

// The descriptor belongs to this object and is closed with the last share of it; a negative one
// means there is nothing to close.
SharedFile::~SharedFile() {
    if (fd_ >= 0) ::close(fd_);
}

// pread takes the offset as an argument and leaves the descriptor's own position alone, so threads
// can read one file at once. Short reads are continued until n bytes are there or the file ends:
// asking for 100 bytes at offset 950 of a 1000-byte file returns 50. An error gives -1 even when
// some bytes have already arrived.
int64_t SharedFile::ReadAt(void* buf, int64_t n, int64_t offset) const {
    if (n < 0 || offset < 0) return -1;
    auto* out = static_cast<char*>(buf);
    int64_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_, out + done, static_cast<size_t>(n - done), offset + done);
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

namespace {

bool ValidOrigin(int32_t origin) {
    return origin == NURVOFS_SEEK_BEGIN || origin == NURVOFS_SEEK_CURRENT ||
           origin == NURVOFS_SEEK_END;
}

// base + offset without overflow; -1 when negative or not representable.
int64_t Moved(int64_t base, int64_t offset) {
    // Tested before adding, because signed overflow is undefined. The subtraction on the right
    // cannot overflow, as offset has the matching sign.
    if ((offset > 0 && base > std::numeric_limits<int64_t>::max() - offset) ||
        (offset < 0 && base < std::numeric_limits<int64_t>::min() - offset))
        return -1;
    const int64_t position = base + offset;
    return position < 0 ? -1 : position;
}

// A plain file: read-only for input streams (Base IStream), read-write for output streams.
// Write overrides the output stream's and is a plain member of the input one: one template serves
// both, so it cannot say override, which clang notes beside the overriding Read.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
template <class Base>
class FileStream final : public Base {
public:
    // Takes ownership of fd through file_, so the opener must not close it afterwards.
    FileStream(int fd, bool writable) : file_(fd, {}), writable_(writable) {}

    int64_t Read(void* buf, int64_t n) override {
        if (n < 0 || (n > 0 && buf == nullptr)) return -1;
        std::lock_guard lock(mutex_);
        const int64_t got = file_.ReadAt(buf, n, position_);
        if (got > 0) position_ += got;
        return got;
    }
    // Unlike a read, an error after some progress is reported as a short count. If 60 of 100 bytes
    // go out before the disk is full, the result is 60, the position moves by 60 and the caller
    // can go on from there.
    int64_t Write(const void* buf, int64_t n) {
        if (!writable_ || n < 0 || (n > 0 && buf == nullptr)) return -1;
        std::lock_guard lock(mutex_);
        const auto* in = static_cast<const char*>(buf);
        int64_t done = 0;
        while (done < n) {
            const ssize_t put =
                ::pwrite(file_.fd(), in + done, static_cast<size_t>(n - done), position_ + done);
            if (put < 0) {
                if (errno == EINTR) continue;
                if (done == 0) return -1;
                break;
            }
            if (put == 0) break;
            done += put;
        }
        position_ += done;
        return done;
    }
    int64_t Seek(int64_t offset, int32_t origin) override {
        if (!ValidOrigin(origin)) return -1;
        std::lock_guard lock(mutex_);
        int64_t base = 0;
        if (origin == NURVOFS_SEEK_CURRENT) base = position_;
        if (origin == NURVOFS_SEEK_END) {
            // mutex_ is already held and is not recursive, so calling Length() here would lock up.
            base = LengthLocked();
            if (base < 0) return -1;
        }
        const int64_t next = Moved(base, offset);
        if (next < 0) return -1;
        // Reached only with a valid target, so a refused seek keeps the old position. Going past
        // the end is allowed; a read there returns 0.
        position_ = next;
        return position_;
    }
    int64_t Position() override {
        std::lock_guard lock(mutex_);
        return position_;
    }
    int64_t Length() override {
        std::lock_guard lock(mutex_);
        return LengthLocked();
    }

private:
    // The caller must hold mutex_. The size is asked of the system each time, so it follows
    // writes.
    int64_t LengthLocked() const {
        struct stat st {};
        if (::fstat(file_.fd(), &st) != 0) return -1;
        return static_cast<int64_t>(st.st_size);
    }
    std::mutex mutex_;
    SharedFile file_;
    bool writable_;
    int64_t position_ = 0;
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

// A window of fixed size on a shared file, with positions counted from the start of the window.
// The share in file_ keeps the descriptor open while a slice exists.
class SliceStream final : public IStream {
public:
    SliceStream(std::shared_ptr<SharedFile> file, int64_t offset, int64_t size)
        : file_(std::move(file)), offset_(offset), size_(size) {}

    int64_t Read(void* buf, int64_t n) override {
        if (n < 0 || (n > 0 && buf == nullptr)) return -1;
        std::lock_guard lock(mutex_);
        if (position_ >= size_) return 0;
        // Stops at the end of the window, not of the file. With offset 1000, size 50 and position
        // 40, a read of 20 becomes 10 bytes at 1040.
        const int64_t want = std::min(n, size_ - position_);
        const int64_t got = file_->ReadAt(buf, want, offset_ + position_);
        if (got < 0) return -1;
        position_ += got;
        return got;
    }
    int64_t Seek(int64_t offset, int32_t origin) override {
        if (!ValidOrigin(origin)) return -1;
        std::lock_guard lock(mutex_);
        const int64_t base = origin == NURVOFS_SEEK_BEGIN     ? 0
                             : origin == NURVOFS_SEEK_CURRENT ? position_
                                                              : size_;
        const int64_t next = Moved(base, offset);
        if (next < 0) return -1;
        position_ = next;
        return position_;
    }
    int64_t Position() override {
        std::lock_guard lock(mutex_);
        return position_;
    }
    int64_t Length() override { return size_; }

private:
    std::mutex mutex_;
    std::shared_ptr<SharedFile> file_;
    int64_t offset_;
    int64_t size_;
    int64_t position_ = 0;
};

}  // namespace

std::shared_ptr<IStream> OpenFileIStream(const std::string& path) {
    // Not blocking in the open: a FIFO in place of the file would hold the caller for good. Only
    // regular files are kept, and on those the flag changes nothing, so it is left set (clearing
    // it cost two more system calls per open).
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<FileStream<IStream>>(fd, false);
}

// Creates the file or empties an existing one, but does not create missing folders. It is opened
// for reading too, since output streams can also read and seek.
std::shared_ptr<OStream> OpenFileOStream(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<FileStream<OStream>>(fd, true);
}

std::shared_ptr<IStream> OpenSliceIStream(std::shared_ptr<SharedFile> file, int64_t offset,
                                          int64_t size) {
    if (!file || offset < 0 || size < 0) return nullptr;
    return std::make_shared<SliceStream>(std::move(file), offset, size);
}

// Decodes each sequence and checks the resulting code point. The bytes E2 82 AC give 2, then 0x82,
// then 0x20AC, which needs three bytes and passes; C0 80 gives 0, which fits in one byte and is
// refused.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The sequence would run past the end; this keeps the loop below inside the text.
        if (i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            code = (code << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 1 && code < 0x80) || (extra == 2 && code < 0x800) ||
            (extra == 3 && code < 0x10000) || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Strips outer slashes and otherwise accepts or refuses the path without rewriting it: "/a/b/"
// becomes "a/b", while "a//b" and "a/../b" are refused. A path of slashes alone counts as empty.
std::optional<std::string> NormalizeInnerPath(std::string_view path, bool allowEmpty) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (path.empty()) {
        if (allowEmpty) return std::string();
        return std::nullopt;
    }
    if (path.size() > 4096 || !IsValidUtf8(path)) return std::nullopt;
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7F) return std::nullopt;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        start = end + 1;
    }
    return std::string(path);
}

// Resolves links and dots in both paths, including those whose last parts do not exist yet, so a
// link that leads out of root is noticed. Comparing part by part, not as text, keeps /data/app2
// from passing as inside /data/app. The root itself counts as inside.
std::optional<fs::path> ResolveInside(const fs::path& root, const fs::path& candidate) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    const fs::path resolved = fs::weakly_canonical(candidate, ec);
    if (ec) return std::nullopt;
    auto b = base.begin();
    auto r = resolved.begin();
    for (; b != base.end(); ++b, ++r) {
        if (b->empty()) continue;  // a trailing separator
        if (r == resolved.end() || *r != *b) return std::nullopt;
    }
    return resolved;
}

Sha256::Sha256() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_ || EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(ctx_), EVP_sha256(), nullptr) != 1)
        throw std::bad_alloc();
}
Sha256::~Sha256() {
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_));
}
void Sha256::Update(const void* data, size_t size) {
    EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(ctx_), data, size);
}
// Ends the computation: the context takes no further Update after this, so each digest needs a new
// object.
Digest Sha256::Final() {
    Digest digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(ctx_), digest.data(), &length);
    return digest;
}

std::string ToHex(const Digest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    for (uint8_t b : digest) {
        // High half first: 0xA7 becomes "a7".
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 15]);
    }
    return text;
}

namespace {

std::atomic<nurvofs_LogDelegate> g_log{nullptr};

void Send(int32_t level, const std::string& message) {
    // Loaded once into a local, so a change to null between the test and the call does no harm.
    // The callback runs on the logging thread, and the text pointer is valid only during the call.
    if (nurvofs_LogDelegate callback = g_log.load(std::memory_order_acquire))
        callback(level, message.c_str());
}

struct AssetRootHolder {
    std::shared_mutex mutex;
    std::string root;
};
AssetRootHolder& Roots() {
    static AssetRootHolder holder;  // plain text only; nothing to tear down
    return holder;
}

}  // namespace

void LogInfo(const std::string& message) {
    Send(NURVOFS_LOG_INFO, message);
}
void LogWarn(const std::string& message) {
    Send(NURVOFS_LOG_WARN, message);
}
void LogError(const std::string& message) {
    Send(NURVOFS_LOG_ERR, message);
}
void SetLogDelegate(nurvofs_LogDelegate callback) {
    g_log.store(callback, std::memory_order_release);
}

std::string AssetRoot() {
    std::shared_lock lock(Roots().mutex);
    // Returns a copy made under the lock, so the caller may use it while another thread sets a new
    // root.
    return Roots().root;
}
void SetAssetRoot(std::string root) {
    std::unique_lock lock(Roots().mutex);
    Roots().root = std::move(root);
}

std::optional<fs::path> ResolveAssetPath(std::string_view path, bool allowEmpty) {
    // One copy serves both the joining and the containment check; reading the root twice could mix
    // two settings.
    const std::string root = AssetRoot();
    if (root.empty()) {
        LogError("app package: no root set");
        return std::nullopt;
    }
    const std::optional<std::string> inner = NormalizeInnerPath(path, allowEmpty);
    if (!inner) {
        LogError("app package: bad path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    // Joining an empty path would append a separator to the root, so that case uses the root as it
    // is.
    const fs::path candidate = inner->empty() ? fs::path(root) : fs::path(root) / *inner;
    std::optional<fs::path> resolved = ResolveInside(root, candidate);
    if (!resolved) LogError("app package: path leaves the package \"" + *inner + "\"");
    return resolved;
}

}  // namespace nurvofs
