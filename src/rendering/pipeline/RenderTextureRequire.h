#pragma once
// Demand counting for the camera's opaque and depth copies and the distortion pass: a counter
// per texture kind says how many visible things need it now, and a table says which shader needs
// what.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/pipeline/PipelineAsset.h"

namespace stalwyn::rendering {

enum ERenderTextureRequire : uint32_t { None = 0, OpaqueTexture = 1, DepthTexture = 2, Distortion = 4 };

class RenderTextureRequireManager {
public:
    static RenderTextureRequireManager& Instance();

    /// One more (or one fewer) need for each kind set in `flags`. A counter never goes below 0:
    /// an unbalanced take-back (a switch turned off twice) cannot hide another's demand.
    void AddRequire(uint32_t flags);
    void DecRequire(uint32_t flags);

    bool IsInOpaqueDebugMode = false;
    bool IsInDepthDebugMode = false;
    int DebugOpaqueCount = 0;
    int DebugDepthCount = 0;

    bool useOpaqueTexture() const { return (IsInOpaqueDebugMode ? DebugOpaqueCount : _opaqueCount) > 0; }
    bool useDepthTexture() const { return (IsInDepthDebugMode ? DebugDepthCount : _depthCount) > 0; }
    bool useDistortion() const { return _distortionCount > 0; }
    int opaqueCount() const { return _opaqueCount; }
    int depthCount() const { return _depthCount; }
    int distortionCount() const { return _distortionCount; }

    /// Back to no demand and no debug modes.
    void Reset();

private:
    int _opaqueCount = 0, _depthCount = 0, _distortionCount = 0;
};

struct ShaderRenderTextureRequiredMap {
    std::string shaderName;
    std::string legacyShaderName;  // the name of the shader reference older data kept
    uint32_t required = None;
    bool isFXShader = false;
    /// shaderName trimmed when not blank, else the legacy reference's name, else "".
    std::string GetResolvedShaderName() const;
};

class RenderTextureRequiredAsset final : public render::RenderTextureRequiredAssetBase {
public:
    explicit RenderTextureRequiredAsset(std::string name = "RenderTextureRequiredAsset")
        : RenderTextureRequiredAssetBase(std::move(name)) {}

    std::vector<ShaderRenderTextureRequiredMap> renderTextureRequiredMap;

    static std::string NormalizeShaderName(const std::string& name);
    /// Rebuilds the lookups; blank and duplicate names are logged and skipped (the first wins).
    void RebuildLookup();
    void EnsureLookupBuilt();
    void MigrateLegacyShaderReferences();
    bool TryGetEntry(const std::string& name, const ShaderRenderTextureRequiredMap*& entry);
    bool TryGetRequired(const std::string& name, uint32_t& flags);
    bool IsFxShader(const std::string& name);

private:
    bool built_ = false;
    std::unordered_map<std::string, size_t> _shaderNameToMap;
    std::unordered_set<std::string> _fxShaderNames;
};

}  // namespace stalwyn::rendering
