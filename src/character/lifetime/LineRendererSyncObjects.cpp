/*
 * Ties a line renderer's points to a list of nodes. Callers enter through the static
 * SetLineRendererSyncObjects, which finds or adds the component on the line's node and passes the
 * live targets to InitWithTargets; that sizes and shows the line, and Update then rewrites the
 * points while autoUpdate is on. Targets are held weakly, so the list keeps no node in existence
 * and a dead one just drops out of the line.
 */
#include "character/lifetime/LineRendererSyncObjects.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::character {

void LineRendererSyncObjects::Awake() {
    if (node()) _lineRenderer = node()->GetComponent<render::LineRenderer>();
    // The line stays hidden until InitWithTargets has at least one live target to draw.
    if (_lineRenderer) _lineRenderer->setEnabled(false);
}

void LineRendererSyncObjects::SetLineRendererSyncObjects(
    const std::optional<std::vector<std::shared_ptr<engine::Node>>>& targetObjList,
    const std::shared_ptr<engine::Node>& lineRendererObj) {
    if (!engine::IsAlive(lineRendererObj)) return;
    auto sync = lineRendererObj->GetComponent<LineRendererSyncObjects>();
    if (!sync) sync = lineRendererObj->AddComponent<LineRendererSyncObjects>();
    std::vector<std::shared_ptr<engine::Node>> targets;
    if (targetObjList)
        for (const auto& t : *targetObjList)
            if (engine::IsAlive(t)) targets.push_back(t);
    sync->InitWithTargets(targets);
}

void LineRendererSyncObjects::InitWithTargets(const std::vector<std::shared_ptr<engine::Node>>& targets) {
    targetObjects.clear();
    for (const auto& t : targets)
        if (engine::IsAlive(t)) targetObjects.push_back(t);
    if (!engine::IsAlive(_lineRenderer)) return;
    if (!targetObjects.empty()) {
        _lineRenderer->useWorldSpace = useWorldSpace;
        _lineRenderer->setPositionCount(static_cast<int>(targetObjects.size()));
        _lineRenderer->setEnabled(true);
        _initialized = true;
        RefreshPositions();
    } else {
        DisableLineRenderer();
        _initialized = false;
    }
}

void LineRendererSyncObjects::Update() {
    if (autoUpdate && _initialized) RefreshPositions();
}

void LineRendererSyncObjects::RefreshPositions() {
    // When the last target dies the line is disabled but _initialized stays true, so Update keeps
    // calling this and leaves here until InitWithTargets enables the line again.
    if (!engine::IsAlive(_lineRenderer) || !_lineRenderer->enabled()) return;
    int written = 0;
    // Points are packed, since `written` advances only for live targets: with A, B, C and B dead,
    // A goes to 0, C to 1, and the count is cut from 3 to 2 below.
    for (const auto& weak : targetObjects) {
        auto target = weak.lock();
        if (!engine::IsAlive(target)) continue;
        if (written >= _lineRenderer->positionCount()) _lineRenderer->setPositionCount(written + 1);
        _lineRenderer->SetPosition(written, useWorldSpace ? target->position() : target->localPosition());
        ++written;
    }
    if (written != _lineRenderer->positionCount()) {
        if (written > 0) _lineRenderer->setPositionCount(written);
        else DisableLineRenderer();
    }
}

void LineRendererSyncObjects::DisableLineRenderer() {
    if (!engine::IsAlive(_lineRenderer)) return;
    _lineRenderer->setPositionCount(0);
    _lineRenderer->setEnabled(false);
}

void RegisterLineRendererSyncObjectsType() {
    reflect::Class<LineRendererSyncObjects>("LineRendererSyncObjects")
        .Base<engine::Component>()
        .Field("targetObjects", &LineRendererSyncObjects::targetObjects)
        .Field("autoUpdate", &LineRendererSyncObjects::autoUpdate)
        .Field("useWorldSpace", &LineRendererSyncObjects::useWorldSpace);
}

}  // namespace stalwyn::character
