/*
 * Keeps one process-wide list of the enabled effect lights and packs a light into the vectors that
 * a shader array takes. Enabling appends the light and disabling removes it, so the list holds
 * plain pointers only to lights between those two calls. SetDataArray reads the node afresh on
 * each call, so a moved light has to be written again.
 */
#include "character/effects/FXLight.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"

namespace stalwyn::effects {
namespace {

std::vector<FXLight*>& List() {
    static std::vector<FXLight*> list;
    return list;
}

// Length of the RGB colour after attenuation; alpha and range play no part. White at attenuation 2
// gives about 3.46.
float Brightness(const FXLight& light) {
    const Color c = light.LightColor;
    return glm::length(Vector3(c.r, c.g, c.b) * light.LightAtten);
}

}  // namespace

const std::vector<FXLight*>& FXLight::lights() { return List(); }

void FXLight::OnEnable() {
    auto& list = List();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void FXLight::OnDisable() { std::erase(List(), this); }

void FXLight::SetDataArray(std::array<Vector4, 3>& posArray, std::array<Vector4, 3>& colorArray,
                           size_t index) const {
    if (index >= posArray.size()) throw std::out_of_range("FXLight.SetDataArray: index out of range");
    // A light without a node keeps this zero vector, yet its type and colour are still written.
    Vector3 position(0.0f);
    if (const engine::Node* n = node())
        position = isPoint() ? n->position() : n->rotation() * Vector3(0, 0, -1);
    posArray[index] = Vector4(position, static_cast<float>(LightType));
    // White with attenuation 2 and range 4 gives (2, 2, 2, 0.25).
    colorArray[index] = Vector4(LightColor.r * LightAtten, LightColor.g * LightAtten,
                                LightColor.b * LightAtten, 1.0f / LightRange);
}

int FXLight::compare(const FXLight& light1, const FXLight& light2) {
    return Brightness(light1) > Brightness(light2) ? -1 : 1;
}

void RegisterFXLightType() {
    reflect::Enum<FXLight::FXLightType>("FXLight.FXLightType")
        .Value("directional", FXLight::FXLightType::directional)
        .Value("point", FXLight::FXLightType::point);
    reflect::Class<FXLight>("FXLight")
        .Base<engine::Component>()
        .Field("LightType", &FXLight::LightType)
        .Field("LightColor", &FXLight::LightColor)
        .Field("LightAtten", &FXLight::LightAtten)
        .Field("LightRange", &FXLight::LightRange);
}

}  // namespace stalwyn::effects
