#pragma once
// Per-renderer override values: what a renderer draws with in place of its materials' own values
// for the properties the block holds. Keyed by shader property id (Shader::PropertyToID); a
// renderer keeps a copy of the block it was given.
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"

namespace stalwyn::render {

struct SphericalHarmonicsL2;

class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value) { floats_[id] = value; }
    /// 0 when the block holds no float under the id.
    float GetFloat(int id) const;
    void SetColor(int id, Color value) { colors_[id] = value; }
    Color GetColor(int id) const;
    void SetVector(int id, Vector4 value) { vectors_[id] = value; }
    Vector4 GetVector(int id) const;
    void SetTexture(int id, std::shared_ptr<engine::Object> texture) {
        textures_[id] = std::move(texture);
    }
    std::shared_ptr<engine::Object> GetTexture(int id) const;
    void SetMatrix(int id, const Matrix4x4& value) { matrices_[id] = value; }
    /// Identity when the block holds no matrix under the id.
    Matrix4x4 GetMatrix(int id) const;
    /// Arrays are kept as given; an empty one removes the entry. Null when the block holds none.
    void SetFloatArray(int id, std::vector<float> values);
    const std::vector<float>* GetFloatArray(int id) const;
    void SetVectorArray(int id, std::vector<Vector4> values);
    const std::vector<Vector4>* GetVectorArray(int id) const;

    /// Custom ambient light for a renderer that does not sample the scene's probes: the shader
    /// constants of the first set (kSHNames) become vectors of the block. An empty span changes
    /// nothing.
    void CopySHCoefficientArraysFrom(std::span<const SphericalHarmonicsL2> sets);
    /// The probe occlusion that goes with it (kProbeOcclusionName), from the first entry.
    void CopyProbeOcclusionArrayFrom(std::span<const Vector4> occlusion);
    static constexpr const char* kSHNames[7] = {"_SHAr", "_SHAg", "_SHAb", "_SHBr", "_SHBg", "_SHBb", "_SHC"};
    static constexpr const char* kProbeOcclusionName = "_ProbesOcclusion";

    bool HasFloat(int id) const { return floats_.count(id) != 0; }
    bool HasVector(int id) const { return vectors_.count(id) != 0; }
    bool HasTexture(int id) const { return textures_.count(id) != 0; }
    bool HasMatrix(int id) const { return matrices_.count(id) != 0; }
    bool isEmpty() const {
        return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty() && matrices_.empty() &&
               floatArrays_.empty() && vectorArrays_.empty();
    }
    void Clear();

private:
    std::map<int, float> floats_;
    std::map<int, Color> colors_;
    std::map<int, Vector4> vectors_;
    std::map<int, std::shared_ptr<engine::Object>> textures_;
    std::map<int, Matrix4x4> matrices_;
    std::map<int, std::vector<float>> floatArrays_;
    std::map<int, std::vector<Vector4>> vectorArrays_;
};

}  // namespace stalwyn::render
