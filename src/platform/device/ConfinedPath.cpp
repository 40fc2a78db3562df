/*
 * Decides whether a file name stays inside a folder, and reads regular files without trusting what
 * the name leads to. Beneath first checks the spelling, then resolves the links of both root and
 * joined path and compares the results; Within does the resolving comparison against several
 * roots. Reading goes through OpenRegularFile, which checks the opened descriptor, and
 * ReadRegularFileBeneath chains the name check and the read. No state is kept, so each call looks
 * at the file system afresh.
 */
#include "platform/device/ConfinedPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/device/Application.h"

namespace stalwyn::engine {

namespace {

namespace fs = std::filesystem;

/// `path` made absolute with every link resolved, as far as it exists; none when a part of it
/// is a dangling link, or when it cannot be resolved at all.
std::optional<fs::path> Resolve(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return std::nullopt;
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    if (ec) return std::nullopt;
    // weakly_canonical resolves every link that leads somewhere; a link left in the result
    // leads nowhere, and creating a file through it would put the file where the link points.
    fs::path prefix;
    for (const auto& part : resolved) {
        prefix /= part;
        const auto status = fs::symlink_status(prefix, ec);
        if (ec) break;  // the rest does not exist yet
        if (fs::is_symlink(status)) return std::nullopt;
    }
    return resolved;
}

// Compares whole path components, not characters: "/data/app2" is not inside "/data/app", though
// the text starts the same. The base itself counts as inside. Both paths must already be resolved,
// as a ".." would be compared like an ordinary name.
bool IsInside(const fs::path& resolved, const fs::path& base) {
    auto b = base.begin();
    auto r = resolved.begin();
    for (; b != base.end(); ++b, ++r) {
        if (b->empty()) continue;  // a trailing separator of the base
        if (r == resolved.end() || *r != *b) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ConfinedPath::NameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL character";
    if (name.find_first_of("\r\n") != std::string_view::npos) return "the name holds a line break";
    return std::nullopt;
}

bool ConfinedPath::StaysInsideLexically(std::string_view relative) {
    // The length 3 is given because the literal begins with a NUL; without it the view would end
    // there and the search would find nothing.
    if (relative.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos)
        return false;
    if (!relative.empty() && (relative.front() == '/' || relative.front() == '\\')) return false;
    // Depth counts the folders entered below the start. "a/../b" goes 1, 0, 1 and passes;
    // "a/../../b" goes 1, 0, -1 and is refused at the second "..", even though a later piece would
    // climb down again.
    long depth = 0;
    size_t start = 0;
    while (start <= relative.size()) {
        // A backslash separates pieces as well, so "..\\x" is refused even where the system would
        // take it as one plain name.
        size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view piece = relative.substr(start, end - start);
        if (piece == "..") {
            if (--depth < 0) return false;
        } else if (!piece.empty() && piece != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ConfinedPath::Beneath(std::string_view root, std::string_view relative) {
    if (root.empty() || NameProblem(root) || !StaysInsideLexically(relative)) return std::nullopt;
    std::string joined(root);
    if (joined.size() > 1 && joined.back() == '/') joined.pop_back();
    if (!relative.empty()) {
        joined.push_back('/');
        joined.append(relative);
    }
    // The root is resolved too, because it may itself be reached through a link and would then
    // never match the resolved target. The caller gets the joined spelling, not the resolved one.
    const auto base = Resolve(fs::path(root));
    const auto target = Resolve(fs::path(joined));
    if (!base || !target || !IsInside(*target, *base)) return std::nullopt;
    return joined;
}

bool ConfinedPath::Within(std::string_view path, std::span<const std::string> roots) {
    if (NameProblem(path)) return false;
    const auto target = Resolve(fs::path(path));
    if (!target) return false;
    for (const std::string& root : roots) {
        // An unusable root is passed over rather than ending the search, so the remaining roots
        // still count. With no roots left the answer is false.
        if (root.empty() || NameProblem(root)) continue;
        const auto base = Resolve(fs::path(root));
        if (base && IsInside(*target, *base)) return true;
    }
    return false;
}

std::vector<std::string> ConfinedPath::DataFolders(Access access) {
    std::vector<std::string> folders;
    for (std::string folder :
         {Application::persistentDataPath(), Application::temporaryCachePath()})
        if (!folder.empty()) folders.push_back(std::move(folder));
    // The shipped folders are added for reading only, so a check for Write refuses a path that
    // lies just in them.
    if (access == Access::Read)
        for (std::string folder : {Application::streamingAssetsPath(), Application::dataPath()})
            if (!folder.empty()) folders.push_back(std::move(folder));
    return folders;
}

bool ConfinedPath::InDataFolders(std::string_view path, Access access) {
    return Within(path, DataFolders(access));
}

int ConfinedPath::OpenRegularFile(const std::string& path, std::string* problem) {
    auto fail = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return -1;
    };
    if (path.empty() || path.find('\0') != std::string::npos) return fail("not found");
    // O_NONBLOCK: opening a FIFO with no writer would wait for one for good.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // ENOTDIR means a file stands where the path needs a folder, so the name cannot exist and is
    // reported like a missing one.
    if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR ? "not found" : std::strerror(errno));
    struct stat info {};
    // The check is made on the descriptor, not on the path, so it describes the very file that
    // will be read even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        // The text is taken before close, which may change errno.
        const std::string why = std::strerror(errno);
        ::close(fd);
        return fail(why);
    }
    return fd;
}

std::optional<std::string> ConfinedPath::ReadRegularFile(const std::string& path, std::string* problem,
                                                         size_t maxBytes) {
    const int fd = OpenRegularFile(path, problem);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    struct stat info {};
    // The size only serves to reserve memory. The file may grow or report 0, so the limit is
    // enforced on the bytes actually read.
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && size_t(info.st_size) <= maxBytes)
        bytes.reserve(size_t(info.st_size));
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            if (problem) *problem = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        // Checked before appending, so the result never exceeds the limit: with maxBytes 10 and 8
        // bytes held, a block of 2 fits and one of 3 fails. A file of exactly maxBytes is
        // accepted.
        if (bytes.size() + size_t(got) > maxBytes) {
            if (problem) *problem = "larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(block, size_t(got));
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> ConfinedPath::ReadRegularFileBeneath(std::string_view root, std::string_view relative,
                                                                std::string* problem, size_t maxBytes) {
    const std::optional<std::string> path = Beneath(root, relative);
    if (!path) {
        // Every refusal by Beneath gives this one text, also an empty root or a dangling link.
        if (problem) *problem = "outside the content folder";
        return std::nullopt;
    }
    return ReadRegularFile(*path, problem, maxBytes);
}

}  // namespace stalwyn::engine
