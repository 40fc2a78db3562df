#pragma once
// Places its node on a spline at a normalised position (0 start, 1 end) that animation or the
// editor changes, and can turn the node along the spline. The node moves only when the position
// changes.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::engine {
class SplineContainer;
}

namespace stalwyn {

class SplineAlong : public engine::Component {
public:
    enum class AlignmentMode { None = 0, SplineElement = 1, SplineObject = 2, World = 3 };
    enum class AlignAxis { XAxis = 0, YAxis = 1, ZAxis = 2, NegativeXAxis = 3, NegativeYAxis = 4, NegativeZAxis = 5 };

    SplineAlong() : Component("SplineAlong") {}

    std::weak_ptr<engine::SplineContainer> m_Spline;
    AlignmentMode m_AlignmentMode = AlignmentMode::SplineElement;
    AlignAxis m_ObjectForwardAxis = AlignAxis::ZAxis;
    AlignAxis m_ObjectUpAxis = AlignAxis::YAxis;
    float m_Position = 0.0f;
    float lastPos = 0.0f;

    void UpdateTransform();
    void EvaluatePositionAndRotation(Vector3& position, Quaternion& rotation) const;

protected:
    void Update() override;

private:
    // The axis remap depends on the two axes alone: kept until either changes.
    mutable Quaternion remap_ = math::Identity();
    mutable AlignAxis remapForward_ = AlignAxis::ZAxis;
    mutable AlignAxis remapUp_ = AlignAxis::YAxis;
    mutable bool remapValid_ = false;
};

/// Registers SplineAlong for content (its spline, a reference to a SplineContainer; alignment,
/// axes and position), and the spline container it follows.
void RegisterSplineAlongType();

}  // namespace stalwyn
