/*
 * Saves copies of a character's controllable materials when it is bound and writes them back when
 * the bindings are cleared. AddCharacter builds one container per node, with a backup for each
 * controllable material slot, and keeps it in `_materialContainers`, which lookup and clearing
 * share. ClearAllCharacter walks those containers down to the single slot. Binding has to come
 * before an effect writes to the materials, because the backup is whatever they hold at that
 * moment.
 */
#include "character/CharacterEffectControl.h"

#include <algorithm>
#include <cctype>

namespace stalwyn {
namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool CharacterEffectControl::IsCtrlAbleMat(const render::Material* material) {
    if (material == nullptr) return false;
    // These two count only as a pair, while one name from the list below is enough: `_UseCoatTex`
    // alone fails, `_UseEmissive` alone passes.
    if (material->HasProperty("_UseFresnelLight") && material->HasProperty("_UseCoatTex"))
        return true;
    for (const char* name : {"_ToonLightColor", "_RimDiffuseCorrect", "_EnabelFresnelLine",
                             "_DamagedIntensity", "_UseEmissive"})
        if (material->HasProperty(name)) return true;
    return false;
}

bool CharacterEffectControl::NameInBlackList(const std::string& lowerName,
                                             const std::vector<std::string>& blacklist) {
    return std::any_of(blacklist.begin(), blacklist.end(), [&](const std::string& entry) {
        return lowerName.find(Lower(entry)) != std::string::npos;
    });
}

CharacterEffectControl::MaterialContainer CharacterEffectControl::BuildContainer(
    const engine::Node& go, const std::vector<std::string>& blacklist) {
    MaterialContainer container;
    for (const auto& renderer : go.GetComponentsInChildren<render::Renderer>(false)) {
        RenderData data;
        data._render = renderer;
        const std::string name = renderer->node() ? renderer->node()->name() : renderer->name();
        data.propFlags =
            NameInBlackList(Lower(name), blacklist) ? kBlacklistedGroups : container.propFlags;
        data.materials = renderer->sharedMaterials;
        // Each slot gets an entry, even a null or uncontrollable one, so that index i in
        // MaterialDatas stays slot i of the renderer.
        for (const auto& material : data.materials) {
            MaterialData slot;
            slot.CtrlAble = IsCtrlAbleMat(material.get());
            if (slot.CtrlAble) slot.backup = render::Material::Copy(*material);
            data.MaterialDatas.push_back(std::move(slot));
        }
        container.renderDatas.push_back(std::move(data));
    }
    return container;
}

void CharacterEffectControl::AddCharacter(const std::shared_ptr<engine::Node>& go,
                                          const std::vector<std::string>& blacklist) {
    if (!go) return;
    for (auto& [node, container] : _materialContainers) {
        if (node != go) continue;
        // A second bind turns the count from 1 to 2 and ignores its blacklist. The backups are not
        // taken again, since the materials may by now carry the effect's changes.
        ++container._count;
        return;
    }
    _materialContainers.emplace_back(go, BuildContainer(*go, blacklist));
}

void CharacterEffectControl::ClearAllCharacter() {
    // Restoring comes before the clear because the backups live in the entries. The user count is
    // not consulted.
    for (auto& entry : _materialContainers) RestoreAllMaterial(entry.second);
    _materialContainers.clear();
}

// The pointer goes into a vector element, so a later AddCharacter or ClearAllCharacter can
// invalidate it.
const CharacterEffectControl::MaterialContainer* CharacterEffectControl::FindContainer(
    const engine::Node* go) const {
    for (const auto& [node, container] : _materialContainers)
        if (node.get() == go) return &container;
    return nullptr;
}

void CharacterEffectControl::RestoreAllMaterial(MaterialContainer& container) {
    for (auto& data : container.renderDatas) RestoreMaterial(data);
}

void CharacterEffectControl::RestoreMaterial(RenderData& data) {
    if (!engine::IsAlive(data._render)) return;
    // The slots as they are now: the character may have swapped a material since it was bound,
    // and the backup belongs to the slot, not to the material object.
    data.materials = data._render->sharedMaterials;
    // Slots added since binding have no backup: with 2 slots at binding and 3 now, only the first
    // 2 are restored.
    const size_t slots = std::min(data.materials.size(), data.MaterialDatas.size());
    const bool allGroups = data.propFlags != kBlacklistedGroups;
    for (size_t i = 0; i < slots; ++i) {
        const MaterialData& slot = data.MaterialDatas[i];
        const auto& material = data.materials[i];
        if (!slot.CtrlAble || !material || !slot.backup) continue;
        material->renderQueue = slot.backup->renderQueue;
        if (allGroups) {
            // Depth fog has no backup: its keyword stays as the effect last left it.
            const bool depthFog = material->IsKeywordEnabled(_CHARACTERDEPTHFOG_ON_ID);
            material->setShader(slot.backup->shader());
            material->CopyPropertiesFromMaterial(*slot.backup);
            // This replaces the whole keyword set, which is why the fog state was read beforehand
            // and is set again afterwards, on or off.
            material->setShaderKeywords(slot.backup->shaderKeywords());
            if (depthFog)
                material->EnableKeyword(_CHARACTERDEPTHFOG_ON_ID);
            else
                material->DisableKeyword(_CHARACTERDEPTHFOG_ON_ID);
        }
        // Effect lighting and damage flashes never survive a restore, whatever was bound.
        material->DisableKeyword("_FXADDITIONALLIGHT_ON");
        // Both floats are written after the property copy, which could otherwise bring back
        // nonzero values from the backup.
        material->SetFloat("_FXAdditionalLight", 0.0f);
        material->SetFloat("_UseDamagedColor", 0.0f);
    }
}

}  // namespace stalwyn
