/*
 * Moves a node to a point on a spline and optionally turns it. Update calls UpdateTransform, which
 * goes on only when m_Position differs from lastPos and then writes what
 * EvaluatePositionAndRotation returns. The rotation comes from a forward and an up direction
 * chosen by the alignment mode, combined with a cached remap from the object's own axes.
 */
#include "sequences/skill/playback/SplineAlong.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/spline/SplineContainer.h"
#include "platform/spline/SplineTypes.h"

namespace stalwyn {

namespace {

// A value outside the enum gives +Z.
Vector3 AxisVector(SplineAlong::AlignAxis axis) {
    switch (axis) {
        case SplineAlong::AlignAxis::XAxis: return {1, 0, 0};
        case SplineAlong::AlignAxis::YAxis: return {0, 1, 0};
        case SplineAlong::AlignAxis::ZAxis: return {0, 0, 1};
        case SplineAlong::AlignAxis::NegativeXAxis: return {-1, 0, 0};
        case SplineAlong::AlignAxis::NegativeYAxis: return {0, -1, 0};
        case SplineAlong::AlignAxis::NegativeZAxis: return {0, 0, -1};
    }
    return {0, 0, 1};
}

const char* ModeName(SplineAlong::AlignmentMode mode) {
    switch (mode) {
        case SplineAlong::AlignmentMode::None: return "None";
        case SplineAlong::AlignmentMode::SplineElement: return "SplineElement";
        case SplineAlong::AlignmentMode::SplineObject: return "SplineObject";
        case SplineAlong::AlignmentMode::World: return "World";
    }
    return "Unknown";
}

}  // namespace

void SplineAlong::Update() {
    if (!m_Spline.expired()) UpdateTransform();
}

void SplineAlong::UpdateTransform() {
    // Only a changed position passes, so a new spline, mode or axis takes effect with the next
    // position change.
    if (m_Position == lastPos) return;
    lastPos = m_Position;
    Vector3 position;
    Quaternion rotation;
    EvaluatePositionAndRotation(position, rotation);
    node()->setPosition(position);
    // In mode None the node keeps the rotation it has.
    if (m_AlignmentMode != AlignmentMode::None) node()->setRotation(rotation);
}

void SplineAlong::EvaluatePositionAndRotation(Vector3& position, Quaternion& rotation) const {
    const auto container = m_Spline.lock();
    rotation = math::Identity();
    Vector3 tangent{0.0f};
    Vector3 splineUp{0, 1, 0};
    // Update never comes here with an expired spline, but a direct call can; the position is then
    // the origin.
    if (!container) {
        position = Vector3(0.0f);
    } else if (m_AlignmentMode == AlignmentMode::SplineElement) {
        container->Evaluate(0, m_Position, position, tangent, splineUp);  // one curve lookup for all three
    } else {
        position = container->EvaluatePosition(0, m_Position);
    }
    if (m_AlignmentMode == AlignmentMode::None) return;
    // The cache is mutable because this method is const, so even a plain evaluation may write to
    // it.
    if (!remapValid_ || remapForward_ != m_ObjectForwardAxis || remapUp_ != m_ObjectUpAxis) {
        // LookRotation turns +Z and +Y onto the chosen axes, and the inverse turns those axes back
        // onto +Z and +Y. With XAxis as forward, the object's +X goes to +Z here and from there to
        // the final forward, so its +X side points along the spline.
        remap_ = glm::inverse(math::LookRotation(AxisVector(m_ObjectForwardAxis), AxisVector(m_ObjectUpAxis)));
        remapForward_ = m_ObjectForwardAxis;
        remapUp_ = m_ObjectUpAxis;
        remapValid_ = true;
    }
    const Quaternion remap = remap_;
    Vector3 forward{0, 0, 1};
    Vector3 up{0, 1, 0};
    switch (m_AlignmentMode) {
        case AlignmentMode::SplineElement:
            if (container) {
                // Normalising a tangent of almost no length would divide by about 0, so a zero
                // forward is handed on instead.
                forward = glm::length(tangent) <= 1e-5f ? Vector3(0.0f) : glm::normalize(tangent);
                up = splineUp;
            }
            break;
        // The whole spline object's orientation counts here, so the rotation is the same at each
        // position.
        case AlignmentMode::SplineObject:
            if (container) {
                const Quaternion turn = container->node()->rotation();
                forward = turn * forward;
                up = turn * up;
            }
            break;
        // World ends up here, as None has already returned. It logs at each evaluation and keeps
        // the world's +Z and +Y.
        default:
            engine::Console::Log(std::string(ModeName(m_AlignmentMode)) + " animation aligment mode is not supported!");
            break;
    }
    // The remap stands on the right, so it acts on the object first.
    rotation = math::LookRotation(forward, up) * remap;
}

void RegisterSplineAlongType() {
    using S = SplineAlong;
    engine::RegisterSplineTypes();  // the containers it follows
    reflect::Enum<S::AlignmentMode>("SplineAlong.AlignmentMode")
        .Value("None", S::AlignmentMode::None)
        .Value("SplineElement", S::AlignmentMode::SplineElement)
        .Value("SplineObject", S::AlignmentMode::SplineObject)
        .Value("World", S::AlignmentMode::World);
    reflect::Enum<S::AlignAxis>("SplineAlong.AlignAxis")
        .Value("XAxis", S::AlignAxis::XAxis)
        .Value("YAxis", S::AlignAxis::YAxis)
        .Value("ZAxis", S::AlignAxis::ZAxis)
        .Value("NegativeXAxis", S::AlignAxis::NegativeXAxis)
        .Value("NegativeYAxis", S::AlignAxis::NegativeYAxis)
        .Value("NegativeZAxis", S::AlignAxis::NegativeZAxis);
    // lastPos and the remap cache are runtime state and stay unregistered.
    reflect::Class<S>("SplineAlong")
        .Base<engine::Component>()
        .Field("m_Spline", &S::m_Spline)
        .Field("m_AlignmentMode", &S::m_AlignmentMode)
        .Field("m_ObjectForwardAxis", &S::m_ObjectForwardAxis)
        .Field("m_ObjectUpAxis", &S::m_ObjectUpAxis)
        .Field("m_Position", &S::m_Position);
}

}  // namespace stalwyn
