/*
 * Passes animator state changes on to callbacks held by a component. A StateBehaviour looks up the
 * StateEventTrigger on the animator's node at each enter, update and exit, and hands it its
 * StateName; the trigger then calls the matching callback if one is set.
 */
#include "character/animator/StateEventTrigger.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::character {

// Empties the callbacks so that whatever they captured is released; a later call finds an empty
// function and does nothing.
void StateEventTrigger::OnDestroy() {
    _onStateEnterEvent = nullptr;
    _onStateUpdateEvent = nullptr;
    _onStateExitEvent = nullptr;
}

namespace {

// Gives null for an animator without a node or a trigger, and the state change is then ignored.
std::shared_ptr<StateEventTrigger> TriggerOf(engine::Animator& animator) {
    engine::Node* n = animator.node();
    return n ? n->GetComponent<StateEventTrigger>() : nullptr;
}

}  // namespace

void StateBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (auto t = TriggerOf(animator)) t->OnStateEnterCallBack(StateName);
}
void StateBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (auto t = TriggerOf(animator)) t->OnStateUpdateCallBack(StateName);
}
void StateBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (auto t = TriggerOf(animator)) t->OnStateExitCallBack(StateName);
}

void RegisterStateEventTriggerType() {
    reflect::Class<StateEventTrigger>("StateEventTrigger").Base<engine::Component>();
}

}  // namespace stalwyn::character
