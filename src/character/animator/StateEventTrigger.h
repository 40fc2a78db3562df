#pragma once
// The holder of the state callbacks on an animator's node, and the state behaviour placed on
// controller states that calls them with its `StateName`.
#include <functional>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"

namespace stalwyn::character {

class StateEventTrigger : public engine::Component {
public:
    using StateEvent = std::function<void(const std::string& name)>;
    StateEventTrigger() : Component("StateEventTrigger") {}

    void SetEnterStateCallBack(StateEvent e) { _onStateEnterEvent = std::move(e); }
    void SetUpdateStateCallBack(StateEvent e) { _onStateUpdateEvent = std::move(e); }
    void SetExitStateCallBack(StateEvent e) { _onStateExitEvent = std::move(e); }
    void OnStateEnterCallBack(const std::string& name) { Call(_onStateEnterEvent, name); }
    void OnStateUpdateCallBack(const std::string& name) { Call(_onStateUpdateEvent, name); }
    void OnStateExitCallBack(const std::string& name) { Call(_onStateExitEvent, name); }

protected:
    void OnDestroy() override;

private:
    static void Call(const StateEvent& e, const std::string& name) {
        if (auto held = e) held(name);
    }
    StateEvent _onStateEnterEvent, _onStateUpdateEvent, _onStateExitEvent;
};

class StateBehaviour : public engine::StateMachineBehaviour {
public:
    explicit StateBehaviour(std::string stateName = {}) : StateName(std::move(stateName)) {}
    std::string StateName;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};

/// Registers the holder for content; its callbacks come from the scripts.
void RegisterStateEventTriggerType();

}  // namespace stalwyn::character
