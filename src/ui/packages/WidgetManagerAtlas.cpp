// The atlas map: image names to the package items that hold them.
#include "core/log/Log.h"
#include "core/containers/SerializeDictionary_string_string.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

std::shared_ptr<SerializeDictionary_string_string> WidgetManager::atlasCfg;

std::optional<std::string> WidgetManager::GetAtlasUrl(const std::string& name) {
    std::string value;
    if (atlasCfg && atlasCfg->Dictionary.TryGetValue(name, value)) return value;
    Log::LogError("atlasCfg cannot Find Name:", name);
    return std::nullopt;
}

std::string WidgetManager::PackageNameOfItemUrl(std::string_view url) {
    const size_t start = url.find("//");
    if (start == std::string_view::npos) return {};
    const size_t end = url.find('/', start + 2);
    if (end == std::string_view::npos) return {};
    return std::string(url.substr(start + 2, end - start - 2));
}

}  // namespace stalwyn
