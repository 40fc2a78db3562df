#pragma once
// A light source on a node: its kind, colour and intensity. The headless engine lights nothing;
// code that asks whether a model brings its own light looks for this component.
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace stalwyn::render {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
/// The shadows a light casts.
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public engine::Component {
public:
    Light() : Component("Light") {}

    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    float range = 10.0f;
    LightShadows shadows = LightShadows::None;
};

}  // namespace stalwyn::render
