#pragma once
// A group of weighted targets that a virtual camera can follow as one: its bounding box over the
// live members with a weight above zero, each grown by its radius.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/render/Bounds.h"

namespace stalwyn::vcam {

class CameraRigTargetGroup : public engine::Component {
public:
    CameraRigTargetGroup() : Component("CameraRigTargetGroup") {}

    struct Target {
        std::weak_ptr<engine::Node> target;
        float weight = 1.0f;
        float radius = 0.0f;
    };
    std::vector<Target> m_Targets;

    void AddMember(const std::shared_ptr<engine::Node>& target, float weight, float radius);
    void RemoveMember(const std::shared_ptr<engine::Node>& target);
    void Clear() { m_Targets.clear(); }
    int memberCount() const { return static_cast<int>(m_Targets.size()); }
    /// True when no live member has a weight above zero.
    bool IsEmpty() const;
    /// The box around the live weighted members; empty when there are none.
    std::optional<render::Bounds> BoundingBox() const;

protected:
    /// The group's node sits at the centre of its box (it stays put while the group is empty).
    void LateUpdate() override;
};

}  // namespace stalwyn::vcam
