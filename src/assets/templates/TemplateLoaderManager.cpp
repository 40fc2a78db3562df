/*
 * Holds shared pointers to nodes in one map built on first use, so a stored node stays referenced
 * until its key is overwritten or the map is cleared.
 */
#include "assets/templates/TemplateLoaderManager.h"

#include <utility>

namespace stalwyn {

std::map<std::string, std::shared_ptr<engine::Node>>& TemplateLoaderManager::Dic() {
    static std::map<std::string, std::shared_ptr<engine::Node>> dic;
    return dic;
}

void TemplateLoaderManager::AddTemplateAssetDic(const std::string& key,
                                                std::shared_ptr<engine::Node> node) {
    Dic()[key] = std::move(node);
}

std::shared_ptr<engine::Node> TemplateLoaderManager::GetTemplateAsset(const std::string& key) {
    // Looked up with find, since operator[] would add a null entry on a miss.
    auto it = Dic().find(key);
    return it == Dic().end() ? nullptr : it->second;
}

}  // namespace stalwyn
