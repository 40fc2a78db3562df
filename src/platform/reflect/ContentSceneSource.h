#pragma once
// The scene source of the engine's SceneManager over the content folder: scene "<name>" is the
// node tree file "<content root>/scenes/<name>.json".
#include <filesystem>
#include <string_view>

namespace stalwyn::reflect {

class ContentSceneSource {
public:
    /// Installs the source for the content folder `contentRoot` (chosen by the host).
    static void Install(std::filesystem::path contentRoot);
    /// The file of scene `name`. Scene names come from scripts and content, so a name that is
    /// empty, absolute or climbs out of the scenes folder ("..") throws ContentError.
    static std::filesystem::path ScenePath(const std::filesystem::path& contentRoot,
                                           std::string_view name);
};

}  // namespace stalwyn::reflect
