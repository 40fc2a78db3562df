#include "platform/reflect/ContentManifest.h"

#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentJson.h"
#include "platform/reflect/ContentPath.h"

namespace stalwyn::reflect {

ContentManifest ContentManifest::Read(const std::filesystem::path& contentRoot) {
    const std::filesystem::path path = contentRoot / "manifest.json";
    const std::string file = path.generic_string();
    const nlohmann::json document = ContentJson::Read(path);
    if (!document.is_object()) throw ContentError(file, "", "the manifest must be an object");
    for (const auto& [key, value] : document.items())
        if (key != "firstScene") throw ContentError(file, key, "unknown key '" + key + "'");
    if (!document.contains("firstScene"))
        throw ContentError(file, "", "the manifest has no \"firstScene\"");
    const auto& first = document["firstScene"];
    if (!first.is_string())
        throw ContentError(file, "firstScene",
                           "expected a string, got " + ContentJson::Describe(first));
    ContentManifest manifest;
    manifest.firstScene = first.get<std::string>();
    if (auto problem = ContentPath::Problem(manifest.firstScene))
        throw ContentError(file, "firstScene", "bad scene name: " + *problem);
    return manifest;
}

}  // namespace stalwyn::reflect
