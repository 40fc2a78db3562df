/*
 * Gives a node a trigger collider and, when it had none, a box fitted to its renderers.
 * GetSceneObjectBoxTrigger sets autoSize and padding only when it adds the box itself, and Start
 * reads autoSize to decide whether to fit.
 */
#include "assets/sceneobjects/SceneObjectBoxTrigger.h"

#include "assets/sceneobjects/SceneLayers.h"
#include "platform/engine/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"

namespace stalwyn {

std::shared_ptr<SceneObjectBoxTrigger> SceneObjectBoxTrigger::GetSceneObjectBoxTrigger(
    const std::shared_ptr<engine::Node>& node, int layer, int32_t padding) {
    if (!engine::IsAlive(node)) return nullptr;
    if (node->layer() != layer) node->setLayer(layer);
    auto trigger = node->GetComponent<SceneObjectBoxTrigger>();
    if (!trigger) trigger = node->AddComponent<SceneObjectBoxTrigger>();
    // A collider already on the node keeps its shape and size; only its trigger flag and layers
    // are changed below.
    if (!node->GetComponent<physics::Collider>()) {
        node->AddComponent<physics::BoxCollider>();
        trigger->autoSize = true;
        trigger->padding = padding;
    }
    auto collider = node->GetComponent<physics::Collider>();
    collider->isTrigger = true;
    collider->includeLayers = 1 << SceneLayers::Default;
    return trigger;
}

void SceneObjectBoxTrigger::Start() {
    if (autoSize) FitToRenderers();
}

void SceneObjectBoxTrigger::FitToRenderers() {
    engine::Node* self = node();
    if (self == nullptr) return;
    auto box = self->GetComponent<physics::BoxCollider>();
    if (!box) return;
    const auto renderers = self->GetComponentsInChildren<render::Renderer>(false);
    if (renderers.empty()) return;
    // Starting from a real renderer's box, not an empty one at the origin, keeps the origin from
    // being drawn into the union.
    render::Bounds bounds = renderers.front()->bounds();
    for (const auto& renderer : renderers) bounds.Encapsulate(renderer->bounds());
    // The collider's centre and size are in the node's space: carry the world box there, so a
    // moved, turned or scaled node still gets a box around its renderers.
    const render::Bounds local = bounds.Transformed(self->worldToLocalMatrix());
    box->center = local.center;
    const float pad = static_cast<float>(padding);
    // Padding is the total added to width and depth, in node units: with 2, a 4 x 3 x 4 box
    // becomes 6 x 3 x 6, one unit more on each side.
    box->size = local.size() + Vector3(pad, 0.0f, pad);
}

}  // namespace stalwyn
