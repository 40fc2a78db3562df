/*
 * Keeps one process-wide map from id to effect and applies visibility changes by scanning it for a
 * category. Entries hold shared pointers to their nodes, so they stay until removed or until
 * shutdown.
 */
#include "assets/templates/EffectManager.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace stalwyn {

std::map<int64_t, EffectData>& EffectManager::Dict() {
    static std::map<int64_t, EffectData> effectDataDict;
    return effectDataDict;
}

void EffectManager::AddEffectData(int64_t key, EffectData effectData) {
    // try_emplace leaves the existing entry untouched when the key is taken, so the throw changes
    // nothing in the map.
    auto [it, added] = Dict().try_emplace(key, std::move(effectData));
    if (!added)
        throw std::invalid_argument("an effect is registered under id " + std::to_string(key) +
                                    " already");
}

void EffectManager::AddEffectData(int64_t key, EffectType effectType,
                                  std::shared_ptr<engine::Node> sceneNode) {
    AddEffectData(key, EffectData{effectType, std::move(sceneNode)});
}

void EffectManager::RemoveEffectData(int64_t key) {
    Dict().erase(key);
}

void EffectManager::SetActive(EffectType effectType, bool isActive) {
    // A full scan, since the map is ordered by id and not by category.
    for (auto& [key, data] : Dict()) {
        // An instance destroyed without being removed is skipped rather than revived.
        if (data.EffectType == effectType && engine::IsAlive(data.SceneNode))
            data.SceneNode->SetActive(isActive);
    }
}

}  // namespace stalwyn
