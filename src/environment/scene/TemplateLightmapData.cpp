/*
 * Merges a template's lightmap slots into the scene's list in two passes. The first finds or
 * appends a scene entry for each colour lightmap and records template index to scene index; the
 * second uses that map to rewrite the renderers. The scene list is edited as a copy and takes
 * effect when it is set back.
 */
#include "environment/scene/TemplateLightmapData.h"

#include <unordered_map>

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/lighting/LightmapSettings.h"

namespace stalwyn::environment {

namespace {
// Gives null for a slot that is past the end, empty or destroyed, so the direction and shadow mask
// lists may be shorter than the colour list.
std::shared_ptr<engine::Object> Live(const std::vector<std::shared_ptr<engine::Object>>& list, size_t i) {
    return i < list.size() && list[i] && list[i]->IsAlive() ? list[i] : nullptr;
}
}  // namespace

// With no renderer entries nothing joins the scene, even if lightmaps are listed.
void TemplateLightmapData::ApplyLightingData() {
    if (m_RendererInfo.empty()) return;
    std::vector<render::LightmapData> combined = render::LightmapSettings::lightmaps();
    std::unordered_map<int, int> sceneIndex;
    for (size_t i = 0; i < m_LightmapsColor.size(); ++i) {
        const auto color = m_LightmapsColor[i];
        int found = -1;
        // Entries appended by earlier rounds are searched too, so a colour listed twice in the
        // template gets one slot. A match keeps the scene entry's own direction and mask maps.
        for (size_t k = 0; k < combined.size() && found < 0; ++k)
            if (combined[k].lightmapColor == color) found = static_cast<int>(k);
        if (found < 0) {
            combined.push_back({color, Live(m_LightmapsDir, i), Live(m_LightmapsShadowMask, i)});
            found = static_cast<int>(combined.size() - 1);
        }
        // With three scene entries and two template colours, the first equal to scene entry 1 and
        // the second new, the map becomes 0 to 1 and 1 to 3.
        sceneIndex[static_cast<int>(i)] = found;
    }
    render::LightmapSettings::setLightmaps(std::move(combined));
    for (const auto& info : m_RendererInfo) {
        auto it = sceneIndex.find(info.lightmapIndex);
        // An index without a slot, such as the default -1, leaves the renderer as it was.
        if (it == sceneIndex.end() || !info.renderer || !info.renderer->IsAlive()) continue;
        info.renderer->lightmapIndex = it->second;
        info.renderer->lightmapScaleOffset = info.lightmapScaleOffset;
    }
}

void RegisterTemplateLightmapDataType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        using T = TemplateLightmapData;
        reflect::Record<T::RendererInfo>("TemplateLightmapData.RendererInfo")
            .Field("renderer", &T::RendererInfo::renderer)
            .Field("lightmapIndex", &T::RendererInfo::lightmapIndex)
            .Field("lightmapScaleOffset", &T::RendererInfo::lightmapScaleOffset);
        reflect::Class<T>("TemplateLightmapData")
            .Base<engine::Component>()
            .Field("m_RendererInfo", &T::m_RendererInfo)
            .Field("m_LightmapsColor", &T::m_LightmapsColor)
            .Field("m_LightmapsDir", &T::m_LightmapsDir)
            .Field("m_LightmapsShadowMask", &T::m_LightmapsShadowMask);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
