#include "character/effects/MaterialAnimationData.h"

#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

void MultiCurve::EnsureDefaultsForType(MaterialPropertyValueType type) {
    ValueType = type;
    const size_t n = type == MaterialPropertyValueType::Float ? 1 : 4;
    if (!Curves) {
        Curves.emplace();
        Curves->reserve(n);
    }
    while (Curves->size() < n) Curves->emplace_back();
    for (size_t i = 0; i < n; ++i)
        if (!(*Curves)[i]) (*Curves)[i] = engine::AnimationCurve::Linear(0, 0, 1, 1);
    Curves->resize(n);
}

const engine::AnimationCurve* MultiCurve::GetCurve(int index) const {
    if (index < 0 || !Curves || static_cast<size_t>(index) >= Curves->size()) return nullptr;
    const auto& lane = (*Curves)[static_cast<size_t>(index)];
    return lane ? &*lane : nullptr;
}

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
    if (!force && _lastValueType == ValueType) return;
    _lastValueType = ValueType;
    if (!Curves.Curves) Curves.Curves.emplace();
    Curves.EnsureDefaultsForType(ValueType);
}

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

void RegisterMaterialAnimationDataType() {
    // The groups cross as one shared object: copies share the read-only records.
    reflect::Class<MaterialAnimationGroups>("MaterialAnimationGroups").Base<engine::Object>();
    reflect::Class<MaterialAnimationData>("MaterialAnimationData")
        .Base<engine::ScriptableObject>()
        .Field("groups", &MaterialAnimationData::groups);
}

}  // namespace stalwyn
