/*
 * Writes one set of effect records into the materials of many registered characters, and undoes
 * that from backups taken at registration. Registering a node walks its renderers, marks the
 * material slots whose shader can be driven and backs those materials up; Update then writes the
 * records into the marked slots frame by frame. Two masks decide which groups get through: the
 * renderer's, fixed at registration by the blacklist, and the container's, changed later by
 * quality keys and SetPropCtrlEnable. Update needs a bit in both masks, while a restore looks at
 * the renderer's mask alone, so groups switched off on the container are still put back.
 */
#include "character/effects/CharacterEffectControl.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "character/effects/ShaderIDs.h"
#include "core/quality/QualityConfigManager.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"

namespace stalwyn {
namespace {

using effects::Bits;

std::string Lower(std::string text) {
    // The lambda takes unsigned char because a plain char may be negative for non-ASCII bytes, and
    // std::tolower is undefined for such values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string NameOf(const render::Renderer& renderer) {
    return renderer.node() ? renderer.node()->name() : renderer.name();
}

/// Quality keys found missing so far: each is reported once.
std::set<std::string>& ReportedMissing() {
    // One set for the whole process, so several controllers together report a missing key once.
    static std::set<std::string> keys;
    return keys;
}

}  // namespace

// --- registration records ------------------------------------------------------------------------

CharacterEffectControl::RenderData::RenderData(std::shared_ptr<render::Renderer> renderer,
                                               uint32_t flags)
    : _render(std::move(renderer)), propFlags(flags) {
    const size_t slots = _render->sharedMaterials.size();
    MaterialDatas.resize(slots);
    // A renderer without slots keeps an empty material list, which the loops in Update and
    // RestoreMaterial then run over zero times.
    if (slots == 0) return;
    // The first fetch makes the character's materials this renderer's own.
    materials = _render->materials();
    for (size_t i = 0; i < slots; ++i) {
        const auto& material = materials[i];
        MaterialData& data = MaterialDatas[i];
        data.CtrlAble = IsCtrlAbleMat(material.get());
        if (data.CtrlAble) data.backup = effects::MaterialBackup::Of(material);
    }
}

// With propFlags 6, flag 4 selects 4, flag 0 selects all of 6, and flag 8 selects nothing and
// returns early. Slots are matched to their backups by index, so the loop stops at the shorter
// list if the renderer's slot count has changed since registration.
void CharacterEffectControl::RenderData::RestoreMaterial(uint32_t flag) {
    if (!engine::IsAlive(_render)) return;
    const uint32_t selection = (propFlags != 0 ? propFlags : flag) & (flag != 0 ? flag : kAllGroups);
    if (flag != 0 && selection == 0) return;
    const size_t slots = std::min(_render->sharedMaterials.size(), MaterialDatas.size());
    for (size_t i = 0; i < slots; ++i) {
        const MaterialData& data = MaterialDatas[i];
        if (!data.CtrlAble || !data.backup) continue;
        // Fetching again also refreshes the list Update writes through, so after a restore both
        // work on the instances the renderer uses now.
        materials = _render->materials();
        if (i < materials.size() && materials[i]) data.backup->Restore(selection, materials[i].get());
    }
}

CharacterEffectControl::MaterialContainer::MaterialContainer(const engine::Node& go,
                                                             const std::vector<std::string>& blackList) {
    for (const auto& renderer : go.GetComponentsInChildren<render::Renderer>(false)) {
        if (!renderer) continue;
        // The container's propFlags still holds its initializer value here, because the quality
        // filter runs only after construction. Later changes to the container's mask therefore do
        // not reach the renderer's copy.
        const uint32_t flags = NameInBlackList(Lower(NameOf(*renderer)), blackList) ? kBlacklistedGroups : propFlags;
        renderDatas.emplace_back(renderer, flags);
    }
}

void CharacterEffectControl::MaterialContainer::RestoreAllMaterial(uint32_t flags) {
    for (auto& data : renderDatas) data.RestoreMaterial(flags);
}

// --- the controller ------------------------------------------------------------------------------

CharacterEffectControl::~CharacterEffectControl() = default;

// A material qualifies with both the fresnel-light and coat properties, or with any one of the
// five listed below; one of the first pair alone is not enough.
bool CharacterEffectControl::IsCtrlAbleMat(const render::Material* m) {
    if (m == nullptr) return false;
    const auto& s = effects::ShaderIDs::Get();
    if (m->HasProperty(s.UseFresnelLightPropertyID) && m->HasProperty(s.UseCoatTex)) return true;
    for (int id : {s.ToonLightColor, s.RimDiffuseCorrect, s.EnabelFresnelLine, s.DamagedIntensity, s.UseEmissive})
        if (m->HasProperty(id)) return true;
    return false;
}

// Substring match: entry "Hair" matches "long_hair_01". Only the entries are lowered here, so the
// caller must pass a name already in lower case. An empty list matches nothing, an empty entry
// matches every name.
bool CharacterEffectControl::NameInBlackList(const std::string& lowerName,
                                             const std::vector<std::string>& blackList) {
    return std::any_of(blackList.begin(), blackList.end(), [&](const std::string& entry) {
        return lowerName.find(Lower(entry)) != std::string::npos;
    });
}

// The strings are lookup keys into the quality configuration, so their spelling must stay equal to
// the keys there. EmissionProperty has no entry, so no quality key switches it off.
const std::vector<std::pair<std::string, uint32_t>>& CharacterEffectControl::_propMap() {
    static const std::vector<std::pair<std::string, uint32_t>> map = {
        {"FresnelProperty", 2},           {"BathingFireProperty", 32},
        {"CircleColorPropery", 64},       {"CoatProperty", 1},
        {"DissolveProperty", 4},          {"VolumeDissolveProperty", 128},
        {"toonfxData", 8},                {"StencilProperty", 16},
        {"FXLighting", 512},              {"PbrProperty", 1024},
        {"CustomRimProperty", 2048},      {"CustomLightingProperty", 4096},
        {"RimDiffuseCorrectProperty", 8192}, {"FresnelLineProperty", 16384},
        {"DamagedPropertyData", 32768},   {"DepthFogProperty", 65536},
    };
    return map;
}

void CharacterEffectControl::Shutdown() { ReportedMissing().clear(); }

// Linear search by node address; null finds nothing because null nodes are never stored. The
// pointer goes into a vector element, so adding or removing a registration can invalidate it.
CharacterEffectControl::MaterialContainer* CharacterEffectControl::FindContainer(const engine::Node* go) {
    for (auto& [node, container] : _materialContainers)
        if (node.get() == go) return &container;
    return nullptr;
}

const CharacterEffectControl::MaterialContainer* CharacterEffectControl::FindContainer(
    const engine::Node* go) const {
    for (const auto& [node, container] : _materialContainers)
        if (node.get() == go) return &container;
    return nullptr;
}

void CharacterEffectControl::AddCharacter(const std::shared_ptr<engine::Node>& go,
                                          const std::vector<std::string>& blacklist) {
    if (!go) return;
    MaterialContainer* container = FindContainer(go.get());
    if (container != nullptr) {
        ++container->_count;
    } else {
        _materialContainers.emplace_back(go, MaterialContainer(*go, blacklist));
        container = &_materialContainers.back().second;
    }
    // Runs for a repeat registration too, so in play mode a group that SetPropCtrlEnable had
    // switched on is cleared again if its quality key is 0.
    SetCharacterDisable(container);
}

void CharacterEffectControl::SetCharacterDisable(MaterialContainer* container) {
    if (container == nullptr || !engine::Application::isPlaying()) return;
    auto& quality = QualityConfigManager::Instance();
    for (const auto& [key, bit] : _propMap()) {
        int32_t value = 0;
        if (quality.ContainsKey(key)) {
            value = quality.Get(key);
        } else if (ReportedMissing().insert(key).second) {
            value = quality.Get(key);  // logs the missing key, this once
        }
        // Bits are only ever cleared here: mask 7 with CoatProperty at 0 becomes 6. A non-zero key
        // does not bring back a bit cleared earlier.
        if (value == 0) container->propFlags &= ~bit;
    }
}

void CharacterEffectControl::RemoveCharacter(const engine::Node* go) {
    auto it = std::find_if(_materialContainers.begin(), _materialContainers.end(),
                           [&](const auto& entry) { return entry.first.get() == go; });
    if (go == nullptr || it == _materialContainers.end()) return;
    if (it->second._count >= 2) {
        --it->second._count;
        // The remaining users lose their effect only briefly: the node stays registered, so the
        // next Update writes the groups again.
        it->second.RestoreAllMaterial(0);
        return;
    }
    // The container is moved out first because erase destroys the entry, and the restore still
    // needs its renderers and backups.
    MaterialContainer container = std::move(it->second);
    _materialContainers.erase(it);
    container.RestoreAllMaterial(0);
}

void CharacterEffectControl::ClearAllCharacter() {
    RestoreAll();
    _materialContainers.clear();
}

// Switching off 4 with mask 7 leaves 3 and restores group 4 alone. Switching on with propFlag 0
// changes nothing, and a group switched on still does not reach renderers whose own mask lacks it.
void CharacterEffectControl::SetPropCtrlEnable(const engine::Node* go, bool state, uint32_t propFlag) {
    MaterialContainer* container = FindContainer(go);
    if (container == nullptr) return;
    if (state) {
        container->propFlags |= propFlag;
        return;
    }
    // Default (0) switches off everything: the flags become 0 and every group is restored.
    container->propFlags &= propFlag == 0 ? 0u : ~propFlag;
    container->RestoreAllMaterial(propFlag);
}

void CharacterEffectControl::RefreshAllCharacterMaterials() { RestoreAll(); }

void CharacterEffectControl::RestoreAll() {
    for (auto& entry : _materialContainers) entry.second.RestoreAllMaterial(0);
}

void CharacterEffectControl::OnSceneNodeListChanged() {
    ClearAllCharacter();
    for (const auto& node : _sceneNodes) {
        // A node listed twice is registered once with a count of 1, unlike repeated AddCharacter
        // calls, which raise the count.
        if (!node || FindContainer(node.get()) != nullptr) continue;
        _materialContainers.emplace_back(node, MaterialContainer(*node, BlackListName));
    }
}

// Materials are put back before the records and the node list are cleared. BlackListName and
// refreshBtnColor keep their values.
void CharacterEffectControl::Reset() {
    ClearAllCharacter();
    FeatureNormal = effects::FeatureNormalData(false);
    FresnelProperty = effects::FresnelProperyData(false);
    BathingFireProperty = effects::BathingFireProperyData(false);
    CircleColorPropery = effects::CircleColorProperyData(false);
    CoatProperty = effects::CoatPropertyData(false);
    DissolveProperty = effects::DissolvePropertyData(false);
    VolumeDissolveProperty = effects::VolumeDissolveData(false);
    toonfxData = effects::ToonFXData(false);
    StencilProperty = effects::StencilPropertyData(false);
    FXLighting = effects::FXLightingPropertyData(false);
    EmissionProperty = effects::EmissionPropertyData(false);
    DamagedPropertyData = effects::DamagedData(false);
    DepthFogProperty = effects::DepthFogPropertyData(false);
    _sceneNodes.clear();
}

void CharacterEffectControl::DebugCheckAllMaterials() const {
    using engine::Console;
    Console::Log("==== FXLighting Debug 全材质检查 BEGIN ====");
    for (const auto& [node, container] : _materialContainers) {
        const std::string nodeName = node ? node->name() : std::string();
        for (const auto& data : container.renderDatas) {
            if (!engine::IsAlive(data._render)) continue;
            const size_t slots = std::min(data.materials.size(), data.MaterialDatas.size());
            for (size_t i = 0; i < slots; ++i) {
                const auto& material = data.materials[i];
                if (!material || !data.MaterialDatas[i].CtrlAble) continue;
                Console::Log("检查对象: " + nodeName + ", Renderer: " + NameOf(*data._render) +
                             ", 材质: " + material->name());
                effects::FXLightingPropertyData::DebugCheckSingleMaterial(material.get(), container.propFlags);
            }
        }
    }
    Console::Log("==== FXLighting Debug 全材质检查 END ====");
}

// Requires a non-null md.backup, which is read without a check; Update meets this by passing
// controllable slots only. The whole mask goes to every group record.
void CharacterEffectControl::UpdateMat(const MaterialData& md, uint32_t flag, render::Material* m) {
    CoatProperty.SetupMaterial(flag, m);
    FresnelProperty.SetupMaterial(flag, m);
    BathingFireProperty.SetupMaterial(flag, m);
    CircleColorPropery.SetupMaterial(flag, m);
    DissolveProperty.SetupMaterial(flag, m);
    VolumeDissolveProperty.SetupMaterial(flag, m);
    FXLighting.SetupMaterial(flag, m);
    EmissionProperty.SetupMaterial(flag, m);
    // The records are shared by all characters, so the shader belonging to this one material has
    // to come from its own backup.
    toonfxData.SetupMaterial(flag, m, md.backup->_toonFXProperty.oldShader);
    // Without the override the backup record goes in, which writes nothing.
    if (StencilProperty.OverrideStencil)
        StencilProperty.SetupMaterial(flag, m);
    else
        md.backup->_stencilProperty.SetupMaterial(flag, m);
    DamagedPropertyData.SetupMaterial(flag, m);
    DepthFogProperty.SetupMaterial(flag, m);
}

void CharacterEffectControl::Update() {
    for (auto& [node, container] : _materialContainers) {
        for (auto& data : container.renderDatas) {
            if (!engine::IsAlive(data._render)) continue;
            const uint32_t rendererFlags = data.propFlags != 0 ? data.propFlags : container.propFlags;
            // A group is written only if both masks allow it: renderer 6 and container 3 give 2. A
            // result of 0 skips the material altogether, so nothing is written to it that frame.
            const uint32_t word = rendererFlags & container.propFlags;
            const size_t slots = std::min(data.materials.size(), data.MaterialDatas.size());
            for (size_t i = 0; i < slots; ++i) {
                const MaterialData& md = data.MaterialDatas[i];
                render::Material* material = data.materials[i].get();
                if (!md.CtrlAble || material == nullptr || word == 0) continue;
                UpdateMat(md, word, material);
            }
        }
    }
}

// Registrations and counts are kept, so once the component is enabled again Update resumes with
// the same characters.
void CharacterEffectControl::OnDisable() { RestoreAll(); }

void CharacterEffectControl::OnDestroy() { RestoreAll(); }

}  // namespace stalwyn
