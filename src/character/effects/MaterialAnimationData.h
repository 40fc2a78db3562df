#pragma once
// A material animation: groups naming a renderer and a material of a character, each with curves
// for some of the material's shader values over normalised time (0 to 1). The same asset a
// material-animation sequence track plays; characters play it through CharacterEffect.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/render/Material.h"

namespace stalwyn {

enum class MaterialPropertyValueType : int32_t { Float = 0, Color = 1, Vector4 = 2 };

/// Keyframed lanes of one shader value: lane 0 alone for a float; lanes x/r, y/g, z/b, w/a for a
/// colour or a vector. The list and each lane may be missing; a missing lane reads 0.
struct MultiCurve {
    using Lanes = std::vector<std::optional<engine::AnimationCurve>>;

    MaterialPropertyValueType ValueType = MaterialPropertyValueType::Float;
    std::optional<Lanes> Curves;

    /// Shapes the lanes for `type`: one lane for a float, four otherwise; missing lanes become
    /// straight lines from (0, 0) to (1, 1); lanes past the count are dropped.
    void EnsureDefaultsForType(MaterialPropertyValueType type);
    /// The lane at `index`, or null for a negative index, a missing list, an index past the end
    /// or a missing lane.
    const engine::AnimationCurve* GetCurve(int index) const;
    float EvalFloat(float t) const;
    Vector4 EvalVector4(float t) const;
    Color EvalColor(float t) const;

private:
    bool IsFloat() const { return ValueType == MaterialPropertyValueType::Float; }
    bool IsColorOrVec() const {
        return ValueType == MaterialPropertyValueType::Color || ValueType == MaterialPropertyValueType::Vector4;
    }
    float Lane(int index, float t) const;
};

struct MaterialAnimationProperty {
    std::string ShaderName;
    std::string PropertyName;
    MaterialPropertyValueType ValueType = MaterialPropertyValueType::Float;
    MultiCurve Curves{MaterialPropertyValueType::Float, MultiCurve::Lanes{}};
    /// The type the lanes were last shaped for.
    MaterialPropertyValueType _lastValueType = MaterialPropertyValueType::Float;

    /// What the asset does when it is enabled: the lane list exists.
    void OnEnable();
    /// Reshapes the lanes when the value type changed since the last time (or when forced).
    void SyncCurveTypeIfNeeded(bool force);
    /// Writes the curves' value at `t` into `material` under the property's name, as its type.
    void WriteTo(render::Material& material, float t) const;
};

class MaterialAnimationData;

struct MatAniPropSlot {
    /// May be missing.
    std::shared_ptr<const MaterialAnimationProperty> Asset{};
    /// The editor's back-reference to the asset holding the slot; never owning.
    std::weak_ptr<const MaterialAnimationData> _cachedOwnerData{};
};

struct MatAniGroupData {
    std::string TargetRendererName;
    std::string TargetMaterialName;
    std::vector<MatAniPropSlot> Properties;
    /// The editor's back-reference to the asset holding the group; never owning.
    std::weak_ptr<const MaterialAnimationData> _ownerAsset;
};

/// The group records, shared read-only by the asset, its pooled copies and the players bound to
/// them.
class MaterialAnimationGroups : public engine::Object {
public:
    explicit MaterialAnimationGroups(std::vector<std::shared_ptr<const MatAniGroupData>> groups = {})
        : Object("MaterialAnimationGroups"), Groups(std::move(groups)) {}
    std::vector<std::shared_ptr<const MatAniGroupData>> Groups;
};

/// The content form of the records above, as data-asset files write them field by field (each
/// record registered under the name of the record it stands for). A lane is its keys, each
/// [time, value, inTangent, outTangent] in rising time; a lane without keys is a missing lane,
/// and a slot whose asset names no property and has no lanes has no asset.
struct MultiCurveLaneRecord {
    using ContentRecord = void;
    std::vector<Vector4> keys;
};
struct MultiCurveRecord {
    using ContentRecord = void;
    MaterialPropertyValueType ValueType = MaterialPropertyValueType::Float;
    std::vector<MultiCurveLaneRecord> Curves;
};
struct MaterialAnimationPropertyRecord {
    using ContentRecord = void;
    std::string ShaderName;
    std::string PropertyName;
    MaterialPropertyValueType ValueType = MaterialPropertyValueType::Float;
    MultiCurveRecord Curves;
};
struct MatAniPropSlotRecord {
    using ContentRecord = void;
    MaterialAnimationPropertyRecord Asset;
};
struct MatAniGroupRecord {
    using ContentRecord = void;
    std::string TargetRendererName;
    std::string TargetMaterialName;
    std::vector<MatAniPropSlotRecord> Properties;
};

class MaterialAnimationData : public engine::ScriptableObject {
public:
    /// What a data-asset file may hold; beyond it the file is refused.
    static constexpr size_t kMaxGroups = 16;
    static constexpr size_t kMaxProperties = 16;
    static constexpr size_t kMaxLanes = 4;
    static constexpr size_t kMaxKeys = 64;

    MaterialAnimationData() : ScriptableObject("MaterialAnimationData") {}
    /// May be missing; then the asset is empty.
    std::shared_ptr<MaterialAnimationGroups> groups;
    const std::vector<std::shared_ptr<const MatAniGroupData>>* Groups() const {
        return groups ? &groups->Groups : nullptr;
    }

    /// `Groups` as content reads and writes it. Setting builds fresh records (throws
    /// reflect::ReflectError beyond the bounds above or for keys out of time order).
    std::vector<MatAniGroupRecord> GroupRecords() const;
    void SetGroupRecords(const std::vector<MatAniGroupRecord>& records);
};

/// A shader value as it was before an animation wrote it; only the member of its type counts.
struct MaterialDefaultValue {
    MaterialPropertyValueType Type = MaterialPropertyValueType::Float;
    float F = 0.0f;
    Color C{0.0f, 0.0f, 0.0f, 0.0f};
    Vector4 V{0.0f};
    /// The value of that type, all zeros when the material is missing or lacks the property.
    static MaterialDefaultValue Capture(const render::Material* material, const std::string& name,
                                        MaterialPropertyValueType type);
    /// Writes the value back by its type; nothing when the material is missing or lacks it.
    void Apply(render::Material* material, const std::string& name) const;
};

/// Registers MaterialAnimationData and its records, so data-asset files can hold one and its
/// copies can be pooled.
void RegisterMaterialAnimationDataType();

}  // namespace stalwyn
