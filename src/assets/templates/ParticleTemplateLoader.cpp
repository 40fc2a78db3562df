/*
 * Creates an effect instance synchronously and ties one load id to both its loader component and
 * its EffectManager entry. The id is stored on the instance's loader first and then registered
 * with the effect type; OnDestroy uses the stored id to undo both. When the load or the instancing
 * fails, the id is given back at once and nothing is registered.
 */
#include "assets/templates/ParticleTemplateLoader.h"

#include "assets/package/ResourceLoader.h"
#include "assets/templates/TemplateLoader.h"
#include "assets/templates/EffectManager.h"
#include "core/log/Log.h"
#include "platform/pkg/handles/TemplateAsset.h"

namespace stalwyn {

std::shared_ptr<engine::Node> ParticleTemplateLoader::LoadAndInstantiateTemplate(
    const std::string& assetPackName, const std::string& assetName, EffectType effectType,
    const std::shared_ptr<engine::Node>& parent) {
    std::shared_ptr<pkg::TemplateAsset> templateAsset;
    const int64_t id =
        ResourceLoader::LoadAssetSync<pkg::TemplateAsset>(assetPackName, assetName, templateAsset);
    auto instance = templateAsset ? templateAsset->InstantiateRoot() : nullptr;
    if (!instance) {
        Log::LogError(TemplateLoader::kTag,
                      "No Template Named : " + assetPackName + " " + assetName);
        ResourceLoader::ReleaseAsset(id);
        return nullptr;
    }
    // A null or destroyed parent leaves the instance where InstantiateRoot placed it.
    if (engine::IsAlive(parent) && instance->parent() != parent.get())
        instance->SetParent(parent, true);
    auto loader = instance->GetComponent<ParticleTemplateLoader>();
    if (!loader) loader = instance->AddComponent<ParticleTemplateLoader>();
    // A loader the template brought along comes from content and holds no load; it takes this
    // one, so the id is given back and the registry entry removed with the instance.
    if (loader->loadHandler <= 0) {
        loader->loadHandler = id;
        loader->assetPackName = assetPackName;
        loader->assetName = assetName;
    }
    // Must follow SetParent, which keeps the world placement and so can leave a local offset from
    // the parent.
    instance->setLocalPosition(Vector3(0.0f));
    EffectManager::AddEffectData(id, effectType, instance);
    return instance;
}

void ParticleTemplateLoader::OnDestroy() {
    // A loader that never took a load still has the default -1 and has nothing to release or
    // unregister.
    if (loadHandler <= 0) return;
    ResourceLoader::ReleaseAsset(loadHandler);
    EffectManager::RemoveEffectData(loadHandler);
}

}  // namespace stalwyn
