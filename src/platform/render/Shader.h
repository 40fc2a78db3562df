#pragma once
// Global shader values and keywords: the values every shader sees unless a material sets its
// own. Kept by name and readable back; main thread only.
#include <memory>
#include <string>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace stalwyn::render {

class Shader {
public:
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

    /// Forgets every global value and keyword (tests only).
    static void ResetGlobalsForTests();
};

}  // namespace stalwyn::render
