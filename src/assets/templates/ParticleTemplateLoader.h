#pragma once
// Effect instances: a template instanced by legacy names, registered with EffectManager under its
// legacy id so its category can be switched as a whole. The instance's ParticleTemplateLoader
// gives the id back and takes the instance out of the registry when the instance is destroyed.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "assets/templates/EffectType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace stalwyn {

class ParticleTemplateLoader : public engine::Component {
public:
    /// Null (and an error) when there is no template by that name. Made at the scene root, moved
    /// under `parent` keeping its world placement, local position zeroed.
    static std::shared_ptr<engine::Node> LoadAndInstantiateTemplate(
        const std::string& assetPackName, const std::string& assetName, EffectType effectType,
        const std::shared_ptr<engine::Node>& parent);

    int64_t loadHandler = -1;
    std::string assetPackName;
    std::string assetName;

protected:
    void OnDestroy() override;
};

}  // namespace stalwyn
