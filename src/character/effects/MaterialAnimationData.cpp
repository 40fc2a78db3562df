#include "character/effects/MaterialAnimationData.h"

#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

MaterialDefaultValue MaterialDefaultValue::Capture(const render::Material& material, const std::string& name,
                                                   MaterialPropertyValueType type) {
    MaterialDefaultValue captured;
    captured.type = type;
    if (type == MaterialPropertyValueType::Float)
        captured.value = Vector4(material.GetFloat(name), 0, 0, 0);
    else
        captured.value = material.GetVector(name);
    return captured;
}

void MaterialDefaultValue::Apply(render::Material& material, const std::string& name) const {
    switch (type) {
        case MaterialPropertyValueType::Float: material.SetFloat(name, value.x); break;
        case MaterialPropertyValueType::Color:
            material.SetColor(name, Color{value.x, value.y, value.z, value.w});
            break;
        case MaterialPropertyValueType::Vector4: material.SetVector(name, value); break;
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
