/*
 * Keeps a list of weakly held targets and moves its own node to the centre of the box around those
 * that count. Weight decides whether a member counts, not how far it pulls the centre.
 */
#include "platform/vcam/TargetGroup.h"

namespace stalwyn::vcam {

void CameraRigTargetGroup::AddMember(const std::shared_ptr<engine::Node>& target, float weight,
                                     float radius) {
    if (!target) return;
    m_Targets.push_back({target, weight, radius});
}

void CameraRigTargetGroup::RemoveMember(const std::shared_ptr<engine::Node>& target) {
    // Drops duplicates of the target together. Expired entries lock to null, so a null target
    // removes those.
    std::erase_if(m_Targets, [&](const Target& t) { return t.target.lock() == target; });
}

bool CameraRigTargetGroup::IsEmpty() const { return !BoundingBox().has_value(); }

std::optional<render::Bounds> CameraRigTargetGroup::BoundingBox() const {
    std::optional<render::Bounds> box;
    for (const auto& member : m_Targets) {
        auto node = member.target.lock();
        // The negated comparison also leaves out a NaN weight.
        if (!node || !node->IsAlive() || !(member.weight > 0.0f)) continue;
        const float r = member.radius > 0.0f ? member.radius : 0.0f;
        render::Bounds b(node->position(), Vector3(2.0f * r));
        if (box) box->Encapsulate(b);
        else box = b;
    }
    return box;
}

void CameraRigTargetGroup::LateUpdate() {
    if (auto box = BoundingBox(); box && node()) node()->setPosition(box->center);
}

}  // namespace stalwyn::vcam
