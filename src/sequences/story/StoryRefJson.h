#pragma once
// The package form of a story description (kind story, docs/CONTENT.md): the story's scene,
// timeline location, overlay, root placement and actors.
//
// Packages come from the content host, so the reader takes untrusted bytes: it bounds the size,
// the nesting, the counts and the texts, takes only finite numbers of a sane size, refuses
// unknown keys and actor ids used twice, and reports every fault as a std::runtime_error that
// starts with the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace stalwyn::engine {
class Object;
}

namespace stalwyn {

class StoryRef;

class StoryRefJson {
public:
    static constexpr const char* kFormat = "stalwyn-story";
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxBytes = 256 * 1024;
    static constexpr size_t kMaxDepth = 8;
    static constexpr size_t kMaxActors = 64;
    static constexpr size_t kMaxPairs = 64;
    static constexpr size_t kMaxTextLength = 256;
    static constexpr double kMaxCoordinate = 1e6;

    /// Reads a story; `file` names it in errors and, without a "storyName", gives its name.
    static std::shared_ptr<StoryRef> Parse(std::string_view text, const std::string& file);
    /// The asset decoder of the package loader.
    static std::shared_ptr<engine::Object> Decode(const std::string& location, std::span<const uint8_t> bytes);
};

}  // namespace stalwyn
