#pragma once
// A material: a property bag over a shader. It holds the shader's name, values by shader property
// id (floats, colours, vectors, matrices, float and vector arrays, textures), the enabled
// keywords, the passes switched off and the render queue. Nothing is drawn; the values are what game code sets and reads back.
//
// When the shader has a description (Shader::Describe) the material answers HasProperty from the
// declared properties and reads an unset declared property as its default; without one, a
// property is present once a value was set under it. Values are kept by id, so writes by id
// cost one hash lookup and, once a property exists, no allocation.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"

namespace stalwyn::render {

struct CompiledShader;

class Material : public engine::Object {
public:
    explicit Material(std::string shaderName = {}, std::string name = "Material");
    /// A new material with the source's shader, name, properties, keywords, passes and queue.
    static std::shared_ptr<Material> Copy(const Material& source);

    const std::string& shader() const { return shader_; }
    void setShader(std::string shaderName);
    /// The shader's description, or null when it has none.
    const CompiledShader* shaderDescription() const;

    /// -1 means the shader's own queue.
    int renderQueue = -1;
    /// The queue drawn with: renderQueue, or the shader's own (2000 without a description).
    int effectiveRenderQueue() const;

    // --- values by name -------------------------------------------------------------------------
    void SetFloat(const std::string& name, float value);
    /// The value set, else the declared default, else 0.
    float GetFloat(const std::string& name) const;
    void SetColor(const std::string& name, Color value);
    /// Transparent black when neither set nor declared.
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 value);
    Vector4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<engine::Object> texture);
    std::shared_ptr<engine::Object> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const;
    /// Integer values are kept as floats, as shaders read them.
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    /// Tiling and offset of a texture property, kept as the vector "<name>_ST" (xy scale,
    /// zw offset).
    void SetTextureScale(const std::string& name, Vector2 scale);
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureScale(const std::string& name) const;
    Vector2 GetTextureOffset(const std::string& name) const;

    // --- values by shader property id (Shader::PropertyToID) -------------------------------------
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    void SetColor(int id, Color value);
    Color GetColor(int id) const;
    void SetVector(int id, Vector4 value);
    Vector4 GetVector(int id) const;
    void SetTexture(int id, std::shared_ptr<engine::Object> texture);
    std::shared_ptr<engine::Object> GetTexture(int id) const;
    bool HasProperty(int id) const;

    /// Takes over every property of `other`; the shader, keywords, passes and queue stay.
    void CopyPropertiesFromMaterial(const Material& other);
    /// The names of the properties holding a value, sorted.
    std::vector<std::string> propertyNames() const;

    // --- keywords -------------------------------------------------------------------------------
    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    void EnableKeyword(int keywordId);
    void DisableKeyword(int keywordId);
    bool IsKeywordEnabled(int keywordId) const;
    void SetKeyword(int keywordId, bool on) { on ? EnableKeyword(keywordId) : DisableKeyword(keywordId); }
    /// The enabled keywords, sorted by name.
    std::vector<std::string> shaderKeywords() const;
    void setShaderKeywords(const std::vector<std::string>& keywords);

    // --- passes ---------------------------------------------------------------------------------
    /// Passes are enabled unless switched off.
    void SetShaderPassEnabled(const std::string& passName, bool enabled);
    bool GetShaderPassEnabled(const std::string& passName) const;
    void SetShaderPassEnabled(int passId, bool enabled);
    bool GetShaderPassEnabled(int passId) const;
    /// The passes switched off, sorted by name.
    std::vector<std::string> disabledPasses() const;

    // --- matrices and arrays ----------------------------------------------------------------------
    /// A matrix property; identity when not set.
    void SetMatrix(int id, const Matrix4x4& value);
    void SetMatrix(const std::string& name, const Matrix4x4& value) { SetMatrix(IdOf(name), value); }
    Matrix4x4 GetMatrix(int id) const;
    Matrix4x4 GetMatrix(const std::string& name) const { return GetMatrix(IdOf(name)); }
    /// Array properties: shaders read a fixed length, the array is kept as given (an empty one
    /// removes the property). Null when not set.
    void SetFloatArray(int id, std::vector<float> values);
    void SetFloatArray(const std::string& name, std::vector<float> values) {
        SetFloatArray(IdOf(name), std::move(values));
    }
    const std::vector<float>* GetFloatArray(int id) const;
    const std::vector<float>* GetFloatArray(const std::string& name) const {
        return GetFloatArray(IdOf(name));
    }
    void SetVectorArray(int id, std::vector<Vector4> values);
    void SetVectorArray(const std::string& name, std::vector<Vector4> values) {
        SetVectorArray(IdOf(name), std::move(values));
    }
    const std::vector<Vector4>* GetVectorArray(int id) const;
    const std::vector<Vector4>* GetVectorArray(const std::string& name) const {
        return GetVectorArray(IdOf(name));
    }

private:
    /// Shader::PropertyToID, kept out of this header.
    static int IdOf(const std::string& name);
    enum class Kind : uint8_t { Float, Vector };
    struct Value {
        Vector4 v{0.0f};
        Kind kind = Kind::Float;
    };
    const Value* Find(int id) const;
    Vector4 Default(int id) const;

    std::string shader_;
    mutable const CompiledShader* description_ = nullptr;
    mutable std::shared_ptr<const CompiledShader> descriptionHold_;
    mutable uint64_t descriptionGeneration_ = ~uint64_t{0};
    /// The value the last presence check or write found, so that a write following a check of
    /// the same id (the usual "has it? then set it") looks it up once. Map entries stay where
    /// they are until erased; a copied material starts without one.
    struct LastFound {
        int id = 0;  // no id is 0
        Value* value = nullptr;
        LastFound() = default;
        LastFound(const LastFound&) {}
        LastFound& operator=(const LastFound&) {
            id = 0;
            value = nullptr;
            return *this;
        }
    };
    Value* FindForWrite(int id);

    std::unordered_map<int, Value> values_;
    mutable LastFound last_;
    std::unordered_map<int, std::shared_ptr<engine::Object>> textures_;
    std::vector<int> keywords_;        // sorted ids
    std::vector<int> disabledPasses_;  // sorted ids
    std::unordered_map<int, Matrix4x4> matrices_;
    std::unordered_map<int, std::vector<float>> floatArrays_;
    std::unordered_map<int, std::vector<Vector4>> vectorArrays_;
};

}  // namespace stalwyn::render
