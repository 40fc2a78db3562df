/*
 * Takes and restores the snapshot of a material's effect values that several controllers share. Of
 * is the way in: it looks the material up in a table of weak references and either returns the
 * live backup or makes one and fills it through Take. Restore replays the recorded groups onto the
 * material, and kTracked ties the bits of keywordsOn to shader keywords in both directions. The
 * callers' shared pointers alone keep a backup alive; once the last is gone, its entry is stale
 * until a lookup or a sweep removes it.
 */
#include "character/effects/MaterialBackup.h"

#include <unordered_map>

#include "character/effects/ShaderIDs.h"

namespace stalwyn::effects {
namespace {

struct TrackedKeyword {
    // A pointer to member, so the table can be constexpr although the ids themselves are only
    // known at run time.
    int ShaderIDs::*id;
    PropCtrlFlags group;
};

// The keywords the group applies switch; a restore of a group puts its keywords back.
constexpr TrackedKeyword kTracked[] = {
    {&ShaderIDs::kwUseCoatTex, PropCtrlFlags::Coat},
    {&ShaderIDs::kwEnableDissolve, PropCtrlFlags::Dissolve},
    {&ShaderIDs::kwDissolveOff, PropCtrlFlags::Dissolve},
    {&ShaderIDs::kwDissolveDissolve, PropCtrlFlags::Dissolve},
    {&ShaderIDs::kwDissolveDither, PropCtrlFlags::Dissolve},
    {&ShaderIDs::kwToonFresnel, PropCtrlFlags::ToonFX},
    {&ShaderIDs::kwShadowLineMask, PropCtrlFlags::ToonFX},
    {&ShaderIDs::kwFXAdditionalLight, PropCtrlFlags::FXLight},
    {&ShaderIDs::kwDepthFog, PropCtrlFlags::DepthFog},
};

struct Entry {
    std::weak_ptr<Material> material;
    std::weak_ptr<MaterialBackup> backup;
};

// Weak on both sides: the table keeps neither a material nor a backup alive.
std::unordered_map<const Material*, Entry>& Table() {
    static std::unordered_map<const Material*, Entry> table;
    return table;
}

void Sweep() {
    std::erase_if(Table(), [](const auto& entry) {
        return entry.second.material.expired() || entry.second.backup.expired();
    });
}

}  // namespace

std::shared_ptr<MaterialBackup> MaterialBackup::Of(const std::shared_ptr<Material>& material) {
    if (!material) return nullptr;
    auto& table = Table();
    if (auto it = table.find(material.get()); it != table.end()) {
        // The key is a bare address, and a new material can be allocated where a destroyed one
        // stood. Comparing the locked pointer tells them apart, so the old material's backup is
        // not handed out for the new one.
        if (it->second.material.lock() == material)
            if (auto backup = it->second.backup.lock()) return backup;
        table.erase(it);
    }
    auto backup = std::make_shared<MaterialBackup>();
    backup->Take(*material);
    // Stale entries are cleared only when the count is a multiple of 64, which keeps the full scan
    // rare. The lower bound excludes an empty table, since 0 % 64 is also 0.
    if (table.size() >= 64 && table.size() % 64 == 0) Sweep();
    table[material.get()] = Entry{material, backup};
    return backup;
}

// Sweeps first, because the table's size would otherwise include expired entries.
size_t MaterialBackup::liveCount() {
    Sweep();
    return Table().size();
}

void MaterialBackup::Take(const Material& m) {
    _featureNormal.BackupProperty(&m);
    _fresnelProperty.BackupProperty(&m);
    _bathingFireProperty.BackupProperty(&m);
    _circleColorPropery.BackupProperty(&m);
    _coatProperty.BackupProperty(&m);
    _dissolveProperty.BackupProperty(&m);
    _volumeDissolveProperty.BackupProperty(&m);
    _toonFXProperty.BackupProperty(&m);
    _stencilProperty.BackupProperty(&m);
    _fxLightingProperty.BackupProperty(&m);
    _damagedPropertyData.BackupProperty(&m);
    _emissionProperty.BackupProperty(&m);
    const auto& ids = ShaderIDs::Get();
    keywordsOn = 0;
    // Bit i stands for kTracked[i]: with only the coat keyword (index 0) and the dither keyword
    // (index 4) on, keywordsOn is 1 + 16 = 17.
    for (size_t i = 0; i < std::size(kTracked); ++i)
        if (m.IsKeywordEnabled(ids.*kTracked[i].id)) keywordsOn |= 1u << i;
}

void MaterialBackup::Restore(uint32_t flag, Material* m) const {
    if (m == nullptr) return;
    m->renderQueue = _stencilProperty.RenderQueueValue;
    _coatProperty.SetupMaterial(flag, m);
    _fresnelProperty.SetupMaterial(flag, m);
    _bathingFireProperty.SetupMaterial(flag, m);
    _circleColorPropery.SetupMaterial(flag, m);
    _dissolveProperty.SetupMaterial(flag, m);
    _volumeDissolveProperty.SetupMaterial(flag, m);
    _toonFXProperty.SetupMaterial(flag, m, _toonFXProperty.oldShader);
    const auto& ids = ShaderIDs::Get();
    if (Gate(flag, m, PropCtrlFlags::Stencil)) {
        // The stencil values come back too, for the ones the material has.
        if (m->HasProperty(ids.StencilID)) m->SetFloat(ids.StencilID, static_cast<float>(_stencilProperty.stencilID));
        if (m->HasProperty(ids.StencilComp))
            m->SetFloat(ids.StencilComp, static_cast<float>(_stencilProperty.StencilComp));
        if (m->HasProperty(ids.StencilOp)) m->SetFloat(ids.StencilOp, static_cast<float>(_stencilProperty.StencilOp));
    }
    // Works on a copy, so whatever SetupMaterial changes in its own record leaves the shared
    // backup as it was taken.
    FXLightingPropertyData fxOff = _fxLightingProperty;
    fxOff.SetupMaterial(flag, m);
    _damagedPropertyData.SetupMaterial(flag, m);
    // The flash's intensity comes back too, not only its switch.
    if (Gate(flag, m, PropCtrlFlags::Damaged) && m->HasProperty(ids.DamagedIntensity))
        m->SetFloat(ids.DamagedIntensity, _damagedPropertyData.DamagedIntensity);
    _emissionProperty.SetupMaterial(flag, m);
    // Must walk kTracked in the order Take used. With keywordsOn at 17, index 4 gives (17 >> 4) &
    // 1 = 1 and switches dither on, while index 3 gives 0 and switches its keyword off.
    for (size_t i = 0; i < std::size(kTracked); ++i)
        if (Gate(flag, m, kTracked[i].group)) m->SetKeyword(ids.*kTracked[i].id, (keywordsOn >> i) & 1u);
}

}  // namespace stalwyn::effects
