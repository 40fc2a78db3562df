#pragma once
// Reads a text file of the streaming assets the way a device must: through a web request, since
// on a phone those files sit inside the app package rather than on a plain file system.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"

namespace stalwyn {

class StreamingAssetsLoader {
public:
    /// Called with the file's text, or with none when it could not be read.
    using Completion = std::function<void(const std::optional<std::string>& text)>;

    /// A routine for the caller to run: fetches relativePath below the streaming-assets folder and
    /// calls onComplete (when set) on the main thread. Failures go to the engine console. A path
    /// that would leave the streaming-assets folder is refused the same way.
    static engine::Routine ReadTextFileAsync(std::string relativePath, Completion onComplete);
};

}  // namespace stalwyn
