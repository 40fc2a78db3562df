#pragma once
// The shader requirement table as content: a JSON document listing which shaders sample the
// camera's opaque or depth copy, or draw into the distortion pass. The client's built-in table is
// the file kBuiltinFile in the streaming assets. docs/CONTENT.md describes the format.
#include <memory>
#include <string>
#include <string_view>

#include "rendering/pipeline/RenderTextureRequire.h"

namespace stalwyn::rendering {

class RenderTextureRequiredJson {
public:
    static constexpr const char* kBuiltinFile = "RenderTextureRequired.json";
    static constexpr size_t kMaxEntries = 4096;
    static constexpr size_t kMaxNameLength = 256;
    static constexpr size_t kMaxFileBytes = size_t(1) << 20;

    /// Reads `text`; `file` names it in errors and, without a "name" key, names the table after
    /// its last path segment. Everything is checked before the table is made. Throws
    /// reflect::ContentError.
    static std::shared_ptr<RenderTextureRequiredAsset> Parse(std::string_view text, const std::string& file);
    /// The table in the file at `path`; an empty one when there is no such file, and when the file
    /// cannot be read or fails its checks (logged with the file, place and reason).
    static std::shared_ptr<RenderTextureRequiredAsset> ReadFile(const std::string& path);
};

}  // namespace stalwyn::rendering
