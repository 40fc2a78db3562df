#pragma once
// The one guard for file names that come from outside the program: content, servers and the
// scripts (which arrive with downloaded content). A name is accepted only when it cannot reach
// outside the folder it is meant for, neither by its spelling (absolute, "..", a NUL that would
// cut it short at the system call, a line break) nor through a link planted inside the folder:
// links on the way are resolved and must end inside the folder, and a dangling link is refused
// because writing through it would create its target wherever it points.
//
// The check looks at the file system as it is now; writers add to it by creating files
// exclusively and never through a link (AtomicFile), so a link planted after the check is
// replaced, not followed. Any thread.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stalwyn::engine {

class ConfinedPath {
public:
    /// What makes `name` unusable as a file name from outside, or none: it is empty or holds a
    /// NUL, a carriage return or a line feed.
    static std::optional<std::string> NameProblem(std::string_view name);

    /// True when `relative`, joined below some folder, stays inside it by its spelling: not
    /// absolute, no ".." step climbing above its start, no NUL or line break. Links are not
    /// looked at; Beneath does that.
    static bool StaysInsideLexically(std::string_view relative);

    /// `root` + "/" + `relative` (one trailing "/" of root dropped), or none when `relative`
    /// fails StaysInsideLexically or when resolving the links of the joined path leads out of
    /// `root` or into a dangling link. An empty `relative` names `root` itself.
    static std::optional<std::string> Beneath(std::string_view root, std::string_view relative);

    /// True when `path` (absolute, or relative to the working folder) holds no NUL or line break
    /// and, with its links resolved, is one of `roots` or lies below one. Empty roots are
    /// skipped.
    static bool Within(std::string_view path, std::span<const std::string> roots);

    /// Opens `path` for reading only when it is a regular file, without ever blocking on what
    /// it is: the open does not wait (a FIFO, a device or a socket in place of a content file
    /// would hold it for good), the opened file is checked, then reads block as usual. A file
    /// descriptor (close-on-exec), or -1 with `problem` set to "not found", "not a regular file"
    /// or the system's reason.
    static int OpenRegularFile(const std::string& path, std::string* problem = nullptr);

    /// The whole of a regular file opened as by OpenRegularFile; none with `problem` set when it
    /// cannot be opened, cannot be read or is larger than `maxBytes` ("larger than N bytes").
    static std::optional<std::string> ReadRegularFile(const std::string& path, std::string* problem = nullptr,
                                                      size_t maxBytes = size_t(1) << 30);

    /// ReadRegularFile of `relative` beneath `root`; a name that leaves it gives the problem
    /// "outside the content folder".
    static std::optional<std::string> ReadRegularFileBeneath(std::string_view root, std::string_view relative,
                                                             std::string* problem = nullptr,
                                                             size_t maxBytes = size_t(1) << 30);

    enum class Access { Read, Write };
    /// The application's data folders a script may reach: the persistent data folder (which
    /// holds the external data folder) and the temporary cache folder; for reading also the
    /// streaming assets and the application data folder. Folders not set are left out.
    static std::vector<std::string> DataFolders(Access access);
    /// Within(path, DataFolders(access)).
    static bool InDataFolders(std::string_view path, Access access);
};

}  // namespace stalwyn::engine
