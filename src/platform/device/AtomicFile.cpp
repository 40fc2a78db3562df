/*
 * Replaces a file by writing the new bytes to a uniquely named temporary in the same folder and
 * renaming that over the target. Until the rename the target is untouched, so each earlier failure
 * only has the temporary to clean up. The temporary mark ties the functions together: Replace
 * builds names with it, and the other two recognise leftovers by it.
 */
#include "platform/device/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace stalwyn::engine {

namespace {

namespace fs = std::filesystem;

// The process id separates processes and the atomic counter separates calls within one; the random
// number helps against leftovers of an earlier process with the same id. Each thread has its own
// generator, so it needs no lock.
std::string UniquePart() {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    return std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(random() & 0xFFFFFFFFu);
}

// A write may take fewer bytes than offered, so the loop moves on by what was taken. An
// interrupted call is repeated; after any other error errno is left for the caller to read.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string Failure(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

}  // namespace

bool AtomicFile::IsTemporaryName(std::string_view fileName) {
    const size_t mark = fileName.rfind(kTemporaryMark);
    // Text is required on both sides of the mark: "a.tmp-1" passes (mark at 1, 1 + 5 < 7), while
    // ".tmp-1" and "a.tmp-" do not.
    return mark != std::string_view::npos && mark > 0 &&
           mark + kTemporaryMark.size() < fileName.size();
}

std::string AtomicFile::Replace(const std::string& path, std::string_view bytes,
                                Durability durability) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create " + folder.string() + ": " + ec.message();

    std::string temp;
    int fd = -1;
    // O_EXCL makes the open fail when the name is taken, and only that case earns another try with
    // a new name.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = path + std::string(kTemporaryMark) + UniquePart();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return Failure("cannot create", temp, errno);
    }
    if (fd < 0) return Failure("cannot create", temp, EEXIST);

    const bool durable = durability == Durability::PowerLoss;
    bool ok = WriteAll(fd, bytes) && (!durable || ::fsync(fd) == 0);
    // The error is saved before close and unlink, which may overwrite errno. A failing close
    // counts as a failed write too, since some file systems report lost data only there.
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Failure("cannot write", temp, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return Failure("cannot replace", path, error);
    }
    if (durable) {
        // The rename lives in the folder; without this a power loss may bring the old name back.
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return {};
}

void AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        std::error_code removeError;
        // A link or folder under a temporary's name is not ours either; unlink never follows it.
        if (entry.symlink_status(removeError).type() != fs::file_type::directory)
            fs::remove(entry.path(), removeError);
    }
}

}  // namespace stalwyn::engine
