/*
 * Pulls a virtual camera's position into a box through the position correction, leaving the raw
 * position as it was, and records per camera whether it moved.
 */
#include "platform/vcam/Confiner.h"

#include <cmath>

namespace stalwyn::vcam {

void CameraRigConfiner::PostPipelineStageCallback(CameraRigVirtualCamera& vcam, Stage stage,
                                                  CameraState& state, float) {
    if (stage != Stage::Body) return;
    const Vector3 position = state.FinalPosition();
    Vector3 lo = m_BoundingVolume.min(), hi = m_BoundingVolume.max();
    // An infinite box has NaN corners (inf - inf): treat those axes as unbounded.
    for (int i = 0; i < 3; ++i) {
        if (std::isnan(lo[i])) lo[i] = -INFINITY;
        if (std::isnan(hi[i])) hi[i] = INFINITY;
    }
    const Vector3 confined = glm::clamp(position, lo, hi);
    const Vector3 move = confined - position;
    state.PositionCorrection += move;
    // Compares squared lengths, so a move counts once it is longer than 0.0001 units.
    displaced_[&vcam] = glm::dot(move, move) > 1e-8f;
}

bool CameraRigConfiner::CameraWasDisplaced(const CameraRigVirtualCamera& vcam) const {
    auto it = displaced_.find(&vcam);
    // A camera that was never confined has no entry and reads as not displaced.
    return it != displaced_.end() && it->second;
}

}  // namespace stalwyn::vcam
