#pragma once
// A material animation: groups naming a renderer and a material of a character, each with curves
// for some of the material's shader values over normalised time (0 to 1). The same asset a
// material-animation sequence track plays; characters play it through CharacterEffect.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/render/Material.h"

namespace stalwyn {

enum class MaterialPropertyValueType : int32_t { Float = 0, Color = 1, Vector4 = 2 };

/// Up to four curves: x (or r) alone for a float, all four for a colour or a vector.
struct MultiCurve {
    engine::AnimationCurve x, y, z, w;
    float EvalFloat(float t) const { return x.Evaluate(t); }
    Color EvalColor(float t) const { return Color{x.Evaluate(t), y.Evaluate(t), z.Evaluate(t), w.Evaluate(t)}; }
    Vector4 EvalVector4(float t) const { return Vector4(x.Evaluate(t), y.Evaluate(t), z.Evaluate(t), w.Evaluate(t)); }
};

struct MaterialAnimationProperty {
    std::string PropertyName;
    MaterialPropertyValueType ValueType = MaterialPropertyValueType::Float;
    MultiCurve Curves;
};

struct MatAniPropSlot {
    /// May be missing.
    std::shared_ptr<const MaterialAnimationProperty> Asset;
};

struct MatAniGroupData {
    std::string TargetRendererName;
    std::string TargetMaterialName;
    std::vector<MatAniPropSlot> Properties;
};

/// The group records, shared read-only by the asset, its pooled copies and the players bound to
/// them.
class MaterialAnimationGroups : public engine::Object {
public:
    explicit MaterialAnimationGroups(std::vector<std::shared_ptr<const MatAniGroupData>> groups = {})
        : Object("MaterialAnimationGroups"), Groups(std::move(groups)) {}
    std::vector<std::shared_ptr<const MatAniGroupData>> Groups;
};

class MaterialAnimationData : public engine::ScriptableObject {
public:
    MaterialAnimationData() : ScriptableObject("MaterialAnimationData") {}
    /// May be missing; then the asset is empty.
    std::shared_ptr<MaterialAnimationGroups> groups;
    const std::vector<std::shared_ptr<const MatAniGroupData>>* Groups() const {
        return groups ? &groups->Groups : nullptr;
    }
};

/// A shader value as it was before an animation wrote it.
struct MaterialDefaultValue {
    MaterialPropertyValueType type = MaterialPropertyValueType::Float;
    Vector4 value{0.0f};
    static MaterialDefaultValue Capture(const render::Material& material, const std::string& name,
                                        MaterialPropertyValueType type);
    /// Writes the value back by its type.
    void Apply(render::Material& material, const std::string& name) const;
};

/// Registers MaterialAnimationData, so its copies can be pooled.
void RegisterMaterialAnimationDataType();

}  // namespace stalwyn
