#pragma once
// The content folder's "manifest.json": what the host starts with.
#include <filesystem>
#include <string>

namespace stalwyn::reflect {

struct ContentManifest {
    /// The scene the host loads first (a scene name, see ContentSceneSource).
    std::string firstScene;

    /// Reads "<contentRoot>/manifest.json"; throws ContentError when it is missing or bad.
    static ContentManifest Read(const std::filesystem::path& contentRoot);
};

}  // namespace stalwyn::reflect
