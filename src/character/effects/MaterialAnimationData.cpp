/*
 * Converts material animation groups to plain records and back for the reflection layer, samples
 * their curves into materials, and captures and restores single property values. SetGroupRecords
 * checks the records while it builds a new list; GroupRecords walks the current list to produce
 * records again. A property and its curve set each carry a value type: WriteTo goes by the
 * property's own, and SyncCurveTypeIfNeeded brings the curve set into line with it.
 */
#include "character/effects/MaterialAnimationData.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/reflect/RecordBuilder.h"

namespace stalwyn {

// Fits the lanes to the type, one for Float and four otherwise, keeping the curves already in the
// lanes that remain. Going from Float to Color keeps lane 0 and adds three linear ones; going back
// drops lanes 1 to 3 for good.
void MultiCurve::EnsureDefaultsForType(MaterialPropertyValueType type) {
    ValueType = type;
    const size_t n = type == MaterialPropertyValueType::Float ? 1 : 4;
    if (!Curves) {
        Curves.emplace();
        Curves->reserve(n);
    }
    while (Curves->size() < n) Curves->emplace_back();
    // A lane can exist without a curve, so lanes that were there before are checked as well as the
    // new ones.
    for (size_t i = 0; i < n; ++i)
        if (!(*Curves)[i]) (*Curves)[i] = engine::AnimationCurve::Linear(0, 0, 1, 1);
    Curves->resize(n);
}

// The result points into the lane list, so it must not be kept across a change to the lanes. Null
// covers a negative index, an absent list, an index past the end and a lane without a curve.
const engine::AnimationCurve* MultiCurve::GetCurve(int index) const {
    if (index < 0 || !Curves || static_cast<size_t>(index) >= Curves->size()) return nullptr;
    const auto& lane = (*Curves)[static_cast<size_t>(index)];
    return lane ? &*lane : nullptr;
}

// A missing lane counts as 0, so a colour with only three lanes comes out with alpha 0.
float MultiCurve::Lane(int index, float t) const {
    const engine::AnimationCurve* curve = GetCurve(index);
    return curve ? curve->Evaluate(t) : 0.0f;
}

float MultiCurve::EvalFloat(float t) const { return Lane(0, t); }

Vector4 MultiCurve::EvalVector4(float t) const { return Vector4(Lane(0, t), Lane(1, t), Lane(2, t), Lane(3, t)); }

Color MultiCurve::EvalColor(float t) const {
    const Vector4 v = EvalVector4(t);
    return Color{v.x, v.y, v.z, v.w};
}

void MaterialAnimationProperty::OnEnable() {
    // Only makes the list exist; it adds no lanes, so sampling still yields 0 until curves are
    // set.
    if (!Curves.Curves) Curves.Curves.emplace();
}

void MaterialAnimationProperty::WriteTo(render::Material& material, float t) const {
    switch (ValueType) {
        case MaterialPropertyValueType::Float: material.SetFloat(PropertyName, Curves.EvalFloat(t)); break;
        case MaterialPropertyValueType::Color: material.SetColor(PropertyName, Curves.EvalColor(t)); break;
        case MaterialPropertyValueType::Vector4: material.SetVector(PropertyName, Curves.EvalVector4(t)); break;
    }
}

void MaterialAnimationProperty::SyncCurveTypeIfNeeded(bool force) {
    // The remembered type lets repeated calls return at once. Force is needed to refill lanes that
    // were removed or emptied while the type stayed the same.
    if (!force && _lastValueType == ValueType) return;
    _lastValueType = ValueType;
    if (!Curves.Curves) Curves.Curves.emplace();
    Curves.EnsureDefaultsForType(ValueType);
}

// The name is not stored, so the caller must hand the same one to Apply. For a null material or an
// undeclared property the result holds only the type and default values; Apply makes the same
// test, so giving it back to that material writes nothing.
MaterialDefaultValue MaterialDefaultValue::Capture(const render::Material* material, const std::string& name,
                                                   MaterialPropertyValueType type) {
    MaterialDefaultValue captured;
    captured.Type = type;
    if (material == nullptr || !material->HasProperty(name)) return captured;
    switch (type) {
        case MaterialPropertyValueType::Vector4: captured.V = material->GetVector(name); break;
        case MaterialPropertyValueType::Color: captured.C = material->GetColor(name); break;
        case MaterialPropertyValueType::Float: captured.F = material->GetFloat(name); break;
    }
    return captured;
}

void MaterialDefaultValue::Apply(render::Material* material, const std::string& name) const {
    if (material == nullptr || !material->HasProperty(name)) return;
    switch (Type) {
        case MaterialPropertyValueType::Float: material->SetFloat(name, F); break;
        case MaterialPropertyValueType::Color: material->SetColor(name, C); break;
        case MaterialPropertyValueType::Vector4: material->SetVector(name, V); break;
    }
}

namespace {

[[noreturn]] void Refuse(const std::string& problem) {
    throw reflect::ReflectError("MaterialAnimationData.Groups: " + problem);
}

// Path of one property inside an error message: At(2, 0) gives "[2].Properties[0]", which Refuse
// prefixes with the name of the Groups property.
std::string At(size_t group, size_t property) {
    return "[" + std::to_string(group) + "].Properties[" + std::to_string(property) + "]";
}

std::shared_ptr<const MaterialAnimationProperty> PropertyOf(const MaterialAnimationPropertyRecord& record,
                                                            const std::string& at) {
    // A record with no names and no lanes stands for an empty slot. Its value types are not looked
    // at, so they are lost on the way back.
    if (record.ShaderName.empty() && record.PropertyName.empty() && record.Curves.Curves.empty()) return nullptr;
    if (record.Curves.Curves.size() > MaterialAnimationData::kMaxLanes)
        Refuse(at + ".Asset.Curves.Curves: more than 4 lanes");
    auto property = std::make_shared<MaterialAnimationProperty>();
    property->ShaderName = record.ShaderName;
    property->PropertyName = record.PropertyName;
    // Setting the remembered type too makes a later unforced SyncCurveTypeIfNeeded see no change,
    // which leaves the lanes as they were loaded.
    property->ValueType = property->_lastValueType = record.ValueType;
    property->Curves.ValueType = record.Curves.ValueType;
    property->Curves.Curves.emplace();
    for (size_t l = 0; l < record.Curves.Curves.size(); ++l) {
        const auto& keys = record.Curves.Curves[l].keys;
        const std::string lane = at + ".Asset.Curves.Curves[" + std::to_string(l) + "].keys";
        if (keys.size() > MaterialAnimationData::kMaxKeys) Refuse(lane + ": more than 64 keys");
        // A lane without keys still takes its place, so the lanes after it keep their index, and
        // with it their vector component.
        if (keys.empty()) {
            property->Curves.Curves->emplace_back();
            continue;
        }
        std::vector<engine::Keyframe> frames;
        for (size_t k = 0; k < keys.size(); ++k) {
            // Times must strictly rise. Written as a negated comparison, the test also refuses a
            // NaN on either side; times 0, 0.5, 0.5 fail at key 2.
            if (k > 0 && !(keys[k].x > keys[k - 1].x)) Refuse(lane + "[" + std::to_string(k) + "]: keys out of time order");
            // The order time, value, in tangent, out tangent must match the one RecordOf writes.
            frames.push_back({keys[k].x, keys[k].y, keys[k].z, keys[k].w});
        }
        property->Curves.Curves->emplace_back(engine::AnimationCurve(std::move(frames)));
    }
    return property;
}

// The inverse of PropertyOf. An absent lane list and an empty one give the same record, and a lane
// without a curve becomes one with no keys.
MaterialAnimationPropertyRecord RecordOf(const MaterialAnimationProperty& property) {
    MaterialAnimationPropertyRecord record;
    record.ShaderName = property.ShaderName;
    record.PropertyName = property.PropertyName;
    record.ValueType = property.ValueType;
    record.Curves.ValueType = property.Curves.ValueType;
    if (property.Curves.Curves)
        for (const auto& lane : *property.Curves.Curves) {
            MultiCurveLaneRecord out;
            if (lane)
                for (const auto& key : lane->keys()) out.keys.emplace_back(key.time, key.value, key.inTangent, key.outTangent);
            record.Curves.Curves.push_back(std::move(out));
        }
    return record;
}

}  // namespace

std::vector<MatAniGroupRecord> MaterialAnimationData::GroupRecords() const {
    std::vector<MatAniGroupRecord> records;
    if (const auto* list = Groups())
        for (const auto& group : *list) {
            // A null group still yields a blank record so that later groups keep their index.
            // Passed to SetGroupRecords, that record becomes an empty group, not a null one.
            MatAniGroupRecord record;
            if (group) {
                record.TargetRendererName = group->TargetRendererName;
                record.TargetMaterialName = group->TargetMaterialName;
                for (const auto& slot : group->Properties) {
                    MatAniPropSlotRecord out;
                    if (slot.Asset) out.Asset = RecordOf(*slot.Asset);
                    record.Properties.push_back(std::move(out));
                }
            }
            records.push_back(std::move(record));
        }
    return records;
}

void MaterialAnimationData::SetGroupRecords(const std::vector<MatAniGroupRecord>& records) {
    if (records.size() > kMaxGroups) Refuse("more than 16 groups");
    // Everything is built aside and assigned at the end, so a refused record throws with the
    // current groups untouched. The limits bound the total: 16 groups of 16 properties with 4
    // lanes of 64 keys make 65536 keys at most.
    std::vector<std::shared_ptr<const MatAniGroupData>> built;
    for (size_t g = 0; g < records.size(); ++g) {
        const auto& record = records[g];
        if (record.Properties.size() > kMaxProperties)
            Refuse("[" + std::to_string(g) + "].Properties: more than 16 properties");
        auto group = std::make_shared<MatAniGroupData>();
        group->TargetRendererName = record.TargetRendererName;
        group->TargetMaterialName = record.TargetMaterialName;
        for (size_t p = 0; p < record.Properties.size(); ++p)
            group->Properties.push_back({PropertyOf(record.Properties[p].Asset, At(g, p)), {}});
        built.push_back(std::move(group));
    }
    groups = std::make_shared<MaterialAnimationGroups>(std::move(built));
}

// The error paths in PropertyOf and SetGroupRecords spell out these field names, so a field
// renamed here must be renamed there too.
void RegisterMaterialAnimationDataType() {
    reflect::Enum<MaterialPropertyValueType>("MaterialPropertyValueType")
        .Value("Float", MaterialPropertyValueType::Float)
        .Value("Color", MaterialPropertyValueType::Color)
        .Value("Vector4", MaterialPropertyValueType::Vector4);
    reflect::Record<MultiCurveLaneRecord>("MultiCurveLane").Field("keys", &MultiCurveLaneRecord::keys);
    reflect::Record<MultiCurveRecord>("MultiCurve")
        .Field("ValueType", &MultiCurveRecord::ValueType)
        .Field("Curves", &MultiCurveRecord::Curves);
    reflect::Record<MaterialAnimationPropertyRecord>("MaterialAnimationProperty")
        .Field("ShaderName", &MaterialAnimationPropertyRecord::ShaderName)
        .Field("PropertyName", &MaterialAnimationPropertyRecord::PropertyName)
        .Field("ValueType", &MaterialAnimationPropertyRecord::ValueType)
        .Field("Curves", &MaterialAnimationPropertyRecord::Curves);
    reflect::Record<MatAniPropSlotRecord>("MatAniPropSlot").Field("Asset", &MatAniPropSlotRecord::Asset);
    reflect::Record<MatAniGroupRecord>("MatAniGroupData")
        .Field("TargetRendererName", &MatAniGroupRecord::TargetRendererName)
        .Field("TargetMaterialName", &MatAniGroupRecord::TargetMaterialName)
        .Field("Properties", &MatAniGroupRecord::Properties);
    // Pooled copies are made through `Groups` too, each with records of its own.
    reflect::Class<MaterialAnimationData>("MaterialAnimationData")
        .Base<engine::ScriptableObject>()
        .Property("Groups", &MaterialAnimationData::GroupRecords, &MaterialAnimationData::SetGroupRecords);
}

}  // namespace stalwyn
