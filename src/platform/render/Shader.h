#pragma once
// Global shader values and keywords: the values every shader sees unless a material sets its
// own. Kept by property id (PropertyToID) and readable back by id or by name; callers on a
// steady path look the id up once and set by id. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/render/ShaderDescription.h"

namespace stalwyn::render {

/// A registered shader description with its names turned into ids once.
struct CompiledShader {
    ShaderDescription description;
    /// Property id -> index into description.properties.
    std::unordered_map<int, size_t> propertyIndex;
    /// The same, indexed by property id (-1: not declared), for the per-frame presence checks.
    std::vector<int32_t> propertySlot;
    std::vector<int> passIds;
    bool Declares(int propertyId) const {
        return propertyId >= 0 && static_cast<size_t>(propertyId) < propertySlot.size() &&
               propertySlot[static_cast<size_t>(propertyId)] >= 0;
    }
    const ShaderPropertyDesc* Property(int propertyId) const;
};

class Shader {
public:
    /// The highest shader level of detail any subshader may have (a large value: no limit).
    static inline int globalMaximumLOD = 2147483647;

    // Each value is kept under the id of its name: setting by name and by that id is the same.
    // An id PropertyToID did not give is ignored on set and reads as not set. A colour and a
    // vector of one name are the same global: a colour reads back as the vector (r, g, b, a) and
    // a vector as the colour of its four components.
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalFloat(int id, float value);
    /// 0 when not set.
    static float GetGlobalFloat(const std::string& name);
    static float GetGlobalFloat(int id);
    static void SetGlobalColor(const std::string& name, Color value);
    static void SetGlobalColor(int id, Color value);
    /// Transparent black when not set.
    static Color GetGlobalColor(const std::string& name);
    static Color GetGlobalColor(int id);
    static void SetGlobalVector(const std::string& name, Vector4 value);
    static void SetGlobalVector(int id, Vector4 value);
    static Vector4 GetGlobalVector(const std::string& name);
    static Vector4 GetGlobalVector(int id);
    /// A null texture clears the binding.
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<engine::Object> texture);
    static void SetGlobalTexture(int id, std::shared_ptr<engine::Object> texture);
    static std::shared_ptr<engine::Object> GetGlobalTexture(const std::string& name);
    static std::shared_ptr<engine::Object> GetGlobalTexture(int id);

    /// Keywords by name or by KeywordToID.
    static void EnableKeyword(const std::string& keyword);
    static void EnableKeyword(int id);
    static void DisableKeyword(const std::string& keyword);
    static void DisableKeyword(int id);
    static bool IsKeywordEnabled(const std::string& keyword);
    static bool IsKeywordEnabled(int id);

    /// Global vector arrays (read by every shader that declares the array). Setting copies the
    /// values into the array kept under the id, reusing its storage.
    static void SetGlobalVectorArray(int id, const Vector4* values, size_t count);
    static void SetGlobalVectorArray(const std::string& name, const std::vector<Vector4>& values);
    /// Null when no array was set under the id.
    static const std::vector<Vector4>* GetGlobalVectorArray(int id);
    static const std::vector<Vector4>* GetGlobalVectorArray(const std::string& name);

    /// Forgets every global value, array and keyword.
    static void ClearGlobals();

    /// The id of a property name: the same for the same name for the life of the process, never
    /// 0 or negative, different for different names.
    static int PropertyToID(const std::string& name);
    /// The name behind an id PropertyToID gave; empty for any other id.
    static std::string PropertyName(int id);
    /// The id PropertyToID gave `name`, or 0 when it never did (nothing is added).
    static int FindPropertyID(std::string_view name);
    /// Whether PropertyToID gave the id (no lookup: ids are issued in order).
    static bool IsPropertyID(int id);
    /// Keywords and pass names share the property id table: the id of a keyword is its
    /// PropertyToID.
    static int KeywordToID(const std::string& keyword) { return PropertyToID(keyword); }
    /// The id of "<texture name>_ST", the tiling and offset vector of a texture property;
    /// looked up once per texture id.
    static int TextureTilingID(int textureId);

    /// Registers (or replaces) the description of a shader; the name becomes known as by
    /// Register. Materials of that shader answer from it from then on.
    static void Describe(ShaderDescription description);
    /// The description of a shader, or null when none was given.
    static std::shared_ptr<const CompiledShader> Description(const std::string& shaderName);
    /// Grows with every Describe, so materials know when to look their description up again.
    static uint64_t descriptionGeneration();
    /// Forgets every description (names stay registered).
    static void ClearDescriptions();

    /// Shaders are known by name: the ones the content or the host made available. Find gives
    /// the name back when such a shader exists, nothing otherwise.
    static void Register(const std::string& shaderName);
    static std::optional<std::string> Find(const std::string& shaderName);
    /// Forgets a registered name (a shader whose package went).
    static void Unregister(const std::string& shaderName);
};

}  // namespace stalwyn::render
