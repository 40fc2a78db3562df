#pragma once
// The registry of live effect instances made by the effect-template loader, keyed by the legacy
// load id each instance holds, so a whole category can be hidden or shown at once. The loader
// registers an instance when it creates it and removes it when the instance is destroyed.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>

#include "assets/templates/EffectData.h"
#include "assets/templates/EffectType.h"
#include "platform/engine/Node.h"

namespace stalwyn {

class EffectManager {
public:
    /// Throws std::invalid_argument when `key` is registered already; the first entry stays.
    static void AddEffectData(int64_t key, EffectData effectData);
    static void AddEffectData(int64_t key, EffectType effectType,
                              std::shared_ptr<engine::Node> sceneNode);
    /// An id that is not registered is ignored.
    static void RemoveEffectData(int64_t key);
    /// Activates or deactivates the node of every registered effect of `effectType`, in id order.
    static void SetActive(EffectType effectType, bool isActive);
    /// The client's shutdown: every effect record (and the node it holds) forgotten.
    static void Shutdown() { Dict().clear(); }

    static const std::map<int64_t, EffectData>& effectDataDict() { return Dict(); }

private:
    static std::map<int64_t, EffectData>& Dict();
};

}  // namespace stalwyn
