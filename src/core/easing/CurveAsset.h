#pragma once
// A data asset holding one animation curve (opacity curves of character effects, the x/y/z curves
// of skill-editor impulse clips).
#include "platform/anim/AnimationCurve.h"
#include "platform/engine/ScriptableObject.h"

namespace stalwyn {

class CurveAsset : public engine::ScriptableObject {
public:
    CurveAsset() : ScriptableObject("CurveAsset") {}
    engine::AnimationCurve m_Curve;
};

}  // namespace stalwyn
