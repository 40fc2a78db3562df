/*
 * Keeps the demand counters per texture kind and the table that maps shader names to the flags
 * they need. The table's entries live in a plain vector, and RebuildLookup derives a name index
 * and a set of FX names from it. Lookups build these on first use, but later edits to the vector
 * show up only after another RebuildLookup.
 */
#include "rendering/pipeline/RenderTextureRequire.h"

#include <algorithm>

#include "platform/device/Console.h"

namespace stalwyn::rendering {

RenderTextureRequireManager& RenderTextureRequireManager::Instance() {
    static RenderTextureRequireManager manager;
    return manager;
}

// The kinds are independent bits: flags 5 raises the opaque and distortion counters and leaves
// depth alone.
void RenderTextureRequireManager::AddRequire(uint32_t flags) {
    if (flags & OpaqueTexture) ++_opaqueCount;
    if (flags & DepthTexture) ++_depthCount;
    if (flags & Distortion) ++_distortionCount;
}

void RenderTextureRequireManager::DecRequire(uint32_t flags) {
    if (flags & OpaqueTexture) _opaqueCount = std::max(0, _opaqueCount - 1);
    if (flags & DepthTexture) _depthCount = std::max(0, _depthCount - 1);
    if (flags & Distortion) _distortionCount = std::max(0, _distortionCount - 1);
}

// Assigning a fresh object keeps references from Instance valid while every field returns to its
// initial value.
void RenderTextureRequireManager::Reset() { *this = RenderTextureRequireManager{}; }

// Trims the ends only: for two spaces, "Lit" and one space, first is 2 and last is 4, so three
// characters are kept. A blank name gives an empty string.
std::string RenderTextureRequiredAsset::NormalizeShaderName(const std::string& name) {
    const auto first = name.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return {};
    const auto last = name.find_last_not_of(" \t\r\n\v\f");
    return name.substr(first, last - first + 1);
}

std::string ShaderRenderTextureRequiredMap::GetResolvedShaderName() const {
    auto trimmed = RenderTextureRequiredAsset::NormalizeShaderName(shaderName);
    if (!trimmed.empty()) return trimmed;
    // The legacy name is returned as it is, without trimming.
    return legacyShaderName;
}

void RenderTextureRequiredAsset::RebuildLookup() {
    _shaderNameToMap.clear();
    _fxShaderNames.clear();
    for (size_t i = 0; i < renderTextureRequiredMap.size(); ++i) {
        const auto& entry = renderTextureRequiredMap[i];
        const auto resolved = entry.GetResolvedShaderName();
        if (resolved.empty()) {
            engine::Console::LogError("[RenderTextureRequiredAsset] Entry " + std::to_string(i) + " in asset '" + name() +
                                      "' has empty shaderName and no legacy shader reference.");
            continue;
        }
        if (_shaderNameToMap.contains(resolved)) {
            engine::Console::LogError("[RenderTextureRequiredAsset] Duplicate shaderName '" + resolved +
                                      "' found in asset '" + name() + "'. The first entry will be kept.");
            continue;
        }
        // Stores the position rather than a pointer, so growth of the vector does not break the
        // index. Reordering or removing entries still calls for a rebuild.
        _shaderNameToMap.emplace(resolved, i);
        if (entry.isFXShader) _fxShaderNames.insert(resolved);
    }
    built_ = true;
}

void RenderTextureRequiredAsset::EnsureLookupBuilt() {
    if (!built_) RebuildLookup();
}

// Writes the resolved names back into shaderName, leaving legacyShaderName in place. An entry with
// neither name stays blank and is logged by the rebuild.
void RenderTextureRequiredAsset::MigrateLegacyShaderReferences() {
    for (auto& entry : renderTextureRequiredMap) entry.shaderName = entry.GetResolvedShaderName();
    RebuildLookup();
}

// The name must match exactly, since it is not trimmed here. The returned pointer refers into the
// vector and lasts only until that is changed.
bool RenderTextureRequiredAsset::TryGetEntry(const std::string& name, const ShaderRenderTextureRequiredMap*& entry) {
    EnsureLookupBuilt();
    auto it = _shaderNameToMap.find(name);
    entry = it == _shaderNameToMap.end() ? nullptr : &renderTextureRequiredMap[it->second];
    return entry != nullptr;
}

// The result tells whether the shader is listed, not whether it needs anything: a listed shader
// may return true with None. On a miss, flags is overwritten with None.
bool RenderTextureRequiredAsset::TryGetRequired(const std::string& name, uint32_t& flags) {
    const ShaderRenderTextureRequiredMap* entry = nullptr;
    flags = TryGetEntry(name, entry) ? entry->required : None;
    return entry != nullptr;
}

bool RenderTextureRequiredAsset::IsFxShader(const std::string& name) {
    EnsureLookupBuilt();
    return _fxShaderNames.contains(name);
}

}  // namespace stalwyn::rendering
