#pragma once
// The baked lightmaps of one scene template instance: when the component is made its lightmaps
// join those already in the scene (a colour lightmap already there is shared, not added again)
// and its renderers point at the joined entries.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::render {
class Renderer;
}

namespace stalwyn::environment {

class TemplateLightmapData : public engine::Component {
public:
    /// A renderer's slot by the template's own lightmap index (the engine has no terrain).
    struct RendererInfo {
        using ContentRecord = void;
        std::shared_ptr<render::Renderer> renderer;
        int lightmapIndex = -1;
        Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    };

    TemplateLightmapData() : Component("TemplateLightmapData") {}

    std::vector<RendererInfo> m_RendererInfo;
    std::vector<std::shared_ptr<engine::Object>> m_LightmapsColor;
    std::vector<std::shared_ptr<engine::Object>> m_LightmapsDir;
    std::vector<std::shared_ptr<engine::Object>> m_LightmapsShadowMask;

    void ApplyLightingData();

protected:
    void Awake() override { ApplyLightingData(); }
};

void RegisterTemplateLightmapDataType();

}  // namespace stalwyn::environment
