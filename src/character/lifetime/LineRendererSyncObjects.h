#pragma once
// Keeps a line's points on a list of target nodes: one point per target still alive, in order,
// refreshed each frame; the line hides when no target is left.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/render/LineRenderer.h"

namespace stalwyn::character {

class LineRendererSyncObjects : public engine::Component {
public:
    LineRendererSyncObjects() : Component("LineRendererSyncObjects") {}

    std::vector<std::weak_ptr<engine::Node>> targetObjects;
    bool autoUpdate = true;
    bool useWorldSpace = true;

    /// The scripts' entry: gets or adds the component on the line node and hands it the live
    /// nodes of the list, in order; a missing or empty list hides the line. Nothing without a
    /// line node.
    static void SetLineRendererSyncObjects(const std::optional<std::vector<std::shared_ptr<engine::Node>>>& targetObjList,
                                           const std::shared_ptr<engine::Node>& lineRendererObj);

    void InitWithTargets(const std::vector<std::shared_ptr<engine::Node>>& targets);
    void RefreshPositions();
    void DisableLineRenderer();
    bool initialized() const { return _initialized; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<render::LineRenderer> _lineRenderer;
    bool _initialized = false;
};

/// Registers the component for content, its targets and two switches as fields.
void RegisterLineRendererSyncObjectsType();

}  // namespace stalwyn::character
