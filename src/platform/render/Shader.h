#pragma once
// Global shader values and keywords: the values every shader sees unless a material sets its
// own. Kept by name and readable back; main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace stalwyn::render {

class Shader {
public:
    /// The highest shader level of detail any subshader may have (a large value: no limit).
    static inline int globalMaximumLOD = 2147483647;

    static void SetGlobalFloat(const std::string& name, float value);
    /// 0 when not set.
    static float GetGlobalFloat(const std::string& name);
    static void SetGlobalColor(const std::string& name, Color value);
    /// Transparent black when not set.
    static Color GetGlobalColor(const std::string& name);
    static void SetGlobalVector(const std::string& name, Vector4 value);
    static Vector4 GetGlobalVector(const std::string& name);
    /// A null texture clears the binding.
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<engine::Object> texture);
    static std::shared_ptr<engine::Object> GetGlobalTexture(const std::string& name);

    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);

    /// Forgets every global value and keyword.
    static void ClearGlobals();

    /// The id of a property name: the same for the same name for the life of the process, never
    /// 0 or negative, different for different names.
    static int PropertyToID(const std::string& name);
    /// The name behind an id PropertyToID gave; empty for any other id.
    static std::string PropertyName(int id);

    /// Shaders are known by name: the ones the content or the host made available. Find gives
    /// the name back when such a shader exists, nothing otherwise.
    static void Register(const std::string& shaderName);
    static std::optional<std::string> Find(const std::string& shaderName);
    /// Forgets a registered name (a shader whose package went).
    static void Unregister(const std::string& shaderName);
};

}  // namespace stalwyn::render
