#pragma once
// Replacing a file so that a crash, a kill or (when asked) a power loss at any moment leaves
// either the old or the new complete content. The new bytes go to a temporary beside the target,
// named "<file name>.tmp-<unique part>", created exclusively and never through a link (a link
// planted in the folder is not written through), then renamed over the target; the rename
// replaces a link at the target instead of following it. Temporaries a killed writer left behind
// are removed by RemoveStaleTemporaries when their store opens. Any thread; two writers of one
// target each rename a whole file, the later one wins.
#include <string>
#include <string_view>

namespace stalwyn::engine {

class AtomicFile {
public:
    enum class Durability {
        /// Survives a crash or kill of the process.
        Process,
        /// Also survives power loss: the file is flushed before the rename and its folder after.
        PowerLoss,
    };

    /// Replaces `path` with `bytes`, creating its folder when missing. Empty on success, else
    /// what went wrong (the old file is then untouched and no temporary is left).
    static std::string Replace(const std::string& path, std::string_view bytes,
                               Durability durability);

    /// Removes the temporaries of `path` that an interrupted Replace left in its folder. Call it
    /// where the store opens, before anything in this process writes to it.
    static void RemoveStaleTemporaries(const std::string& path);

    /// True for names of temporaries Replace makes ("<name>.tmp-…").
    static bool IsTemporaryName(std::string_view fileName);

    static constexpr std::string_view kTemporaryMark = ".tmp-";
};

}  // namespace stalwyn::engine
