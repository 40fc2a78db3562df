/*
 * Creates node vector tweens and captures their start value; the per-frame writing is done by the
 * inline methods of the class.
 */
#include "platform/tween/NodeVectorTween.h"

namespace stalwyn::tween {

NodeVectorTween::NodeVectorTween(const std::shared_ptr<engine::Node>& node, Slot slot, Vector3 end, float duration)
    : Tweener(duration), node_(node.get()), end_(end), slot_(slot) {
    kind_ = Kind::NodeVector;
}

// The way to get a running tween: the constructor alone neither registers it nor sets a guard. The
// guard is essential because node_ is a plain pointer, and GuardAlive reports true for a tween
// without one.
std::shared_ptr<NodeVectorTween> NodeVectorTween::Create(const std::shared_ptr<engine::Node>& node, Slot slot,
                                                         Vector3 end, float duration) {
    auto tween = std::make_shared<NodeVectorTween>(node, slot, end, duration);
    Register(tween);
    tween->SetTarget(node).SetGuard(node);
    return tween;
}

// The start value is read when the tween starts, not when it is created, so movement of the node
// during a delay or an earlier sequence step is taken into account.
void NodeVectorTween::Startup() {
    switch (slot_) {
        case Slot::LocalPosition: start_ = node_->localPosition(); break;
        case Slot::LocalScale: start_ = node_->localScale(); break;
        case Slot::Position: start_ = node_->position(); break;
    }
}

}  // namespace stalwyn::tween
