/*
 * Drives a component's lifecycle from two inputs, its own enabled flag and its node's activity in
 * the hierarchy. RefreshEnabledState compares the state they call for with the one last applied,
 * then registers or unregisters with the engine and runs the hook. Destruction follows the same
 * disable path before detaching, and coroutine calls pass to the engine with this component as
 * owner.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Node.h"

namespace stalwyn::engine {

Component::~Component() {
    if (activeIndex_ >= 0) Engine::Get().Unregister(this);
}

std::shared_ptr<Node> Component::nodeShared() const { return node_ ? node_->shared() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && IsAlive() && node_ != nullptr && node_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    if (!IsAlive() || node_ == nullptr) return;
    const bool active = node_->activeInHierarchy();
    if (active && !awoken_) {
        awoken_ = true;
        try {
            Awake();
        } catch (const std::exception& e) {
            ReportException(e);
        }
        // Awake may have disabled or destroyed the component.
        if (!IsAlive() || node_ == nullptr) return;
    }
    const bool shouldBeEnabled = enabled_ && node_->activeInHierarchy() && !IsDestroyPending();
    if (shouldBeEnabled == enabledState_) return;
    // Stored before the hook runs, so a nested refresh from OnEnable or OnDisable compares against
    // the new state and doesn't run the same hook twice.
    enabledState_ = shouldBeEnabled;
    Engine& engine = Engine::Get();
    if (shouldBeEnabled) {
        engine.Register(this);
        // A component that is enabled again after its Start has run is not queued, so Start runs
        // once.
        if (!started_) engine.QueueStart(sharedAs<Component>());
        try {
            OnEnable();
        } catch (const std::exception& e) {
            ReportException(e);
        }
    } else {
        engine.Unregister(this);
        try {
            OnDisable();
        } catch (const std::exception& e) {
            ReportException(e);
        }
    }
}

void Component::OnObjectDestroyed() {
    Engine& engine = Engine::Get();
    if (enabledState_) {
        enabledState_ = false;
        engine.Unregister(this);
        try {
            OnDisable();
        } catch (const std::exception& e) {
            ReportException(e);
        }
    }
    engine.StopRoutinesOf(this);
    // A component whose node was never active got no Awake, so it gets no OnDestroy either.
    if (awoken_) {
        try {
            OnDestroy();
        } catch (const std::exception& e) {
            ReportException(e);
        }
    }
    if (node_ != nullptr) node_->DetachComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Get().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Engine::Get().StopRoutine(handle); }

void Component::StopAllCoroutines() { Engine::Get().StopRoutinesOf(this); }

}  // namespace stalwyn::engine
