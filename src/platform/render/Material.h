#pragma once
// A material: the name of its shader, properties by name (floats, colours, vectors, textures),
// enabled shader keywords and the render queue. Nothing is drawn; the values are what game code
// sets and reads back.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace stalwyn::render {

class Material : public engine::Object {
public:
    explicit Material(std::string shaderName = {}, std::string name = "Material");
    /// A new material with the source's shader, name, properties, keywords and queue.
    static std::shared_ptr<Material> Copy(const Material& source);

    const std::string& shader() const { return shader_; }
    void setShader(std::string shaderName) { shader_ = std::move(shaderName); }
    /// -1 means the shader's own queue.
    int renderQueue = -1;

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    /// 0 when not set.
    float GetFloat(const std::string& name) const;
    void SetColor(const std::string& name, Color value) { colors_[name] = value; }
    /// Transparent black when not set.
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 value) { vectors_[name] = value; }
    Vector4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<engine::Object> texture) {
        textures_[name] = std::move(texture);
    }
    std::shared_ptr<engine::Object> GetTexture(const std::string& name) const;
    /// True once a value of any kind was set under the name.
    bool HasProperty(const std::string& name) const;
    /// Takes over every property of `other`; the shader, keywords and queue stay.
    void CopyPropertiesFromMaterial(const Material& other);

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const {
        return keywords_.count(keyword) != 0;
    }
    /// The enabled keywords, sorted.
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }
    void setShaderKeywords(const std::vector<std::string>& keywords) {
        keywords_ = {keywords.begin(), keywords.end()};
    }

    // The same values by shader property id (Shader::PropertyToID).
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    bool HasProperty(int id) const;
    /// Integer values are kept as floats, as shaders read them.
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }

    /// A vector array property (shaders read a fixed length; the array is kept as given).
    void SetVectorArray(const std::string& name, std::vector<Vector4> values) { vectorArrays_[name] = std::move(values); }
    const std::vector<Vector4>* GetVectorArray(const std::string& name) const {
        auto it = vectorArrays_.find(name);
        return it == vectorArrays_.end() ? nullptr : &it->second;
    }

    /// Passes of the shader, by light-mode tag, switched off for this material.
    void SetShaderPassEnabled(const std::string& passName, bool enabled) {
        if (enabled) disabledPasses_.erase(passName); else disabledPasses_.insert(passName);
    }
    bool GetShaderPassEnabled(const std::string& passName) const { return disabledPasses_.count(passName) == 0; }

private:
    std::string shader_;
    std::set<std::string> disabledPasses_;
    std::map<std::string, std::vector<Vector4>> vectorArrays_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<engine::Object>> textures_;
    std::set<std::string> keywords_;
};

}  // namespace stalwyn::render
