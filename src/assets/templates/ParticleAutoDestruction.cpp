#include "assets/templates/ParticleAutoDestruction.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace stalwyn {

void ParticleAutoDestruction::Awake() {
    engine::Node* owner = node();
    if (owner == nullptr) return;
    _particleSystems = owner->GetComponentsInChildren<engine::ParticleSystem>(true);
    _animators = owner->GetComponentsInChildren<engine::Animator>(true);
    std::weak_ptr<ParticleAutoDestruction> self = sharedAs<ParticleAutoDestruction>();
    for (const auto& animator : _animators) {
        if (!engine::IsAlive(animator) || !animator->hasController()) continue;
        _allAnimationEnd = false;
        _hasAnimation = true;
        ++_animatorCount;
        const int64_t token = animator->AddEventListener([self](const engine::AnimationEvent& e) {
            if (auto me = self.lock(); me && me->IsAlive())
                me->OnAnimationEventParams(e.floatParameter, e.intParameter, e.stringParameter,
                                           nullptr);
        });
        subscriptions_.emplace_back(animator, token);
        animator->AddEndEvent(kEndEvent);
    }
    countedAnimators_ = _animatorCount;
    if (!_hasAnimation && _particleSystems.empty()) _ignore = true;
}

void ParticleAutoDestruction::OnEnable() {
    if (!_hasAnimation) return;
    _allAnimationEnd = false;
    _animatorCount = countedAnimators_;
}

void ParticleAutoDestruction::OnAnimationEventParams(float, int, const std::string& stringValue,
                                                     const std::shared_ptr<engine::Object>&) {
    if (stringValue != kEndEvent) return;
    --_animatorCount;
    _allAnimationEnd = _animatorCount == 0;
}

void ParticleAutoDestruction::Update() {
    if (_ignore) return;
    // A system destroyed with part of the effect has nothing left to play.
    _allStopped = std::all_of(_particleSystems.begin(), _particleSystems.end(),
                              [](const std::shared_ptr<engine::ParticleSystem>& system) {
                                  return !engine::IsAlive(system) || system->isStopped();
                              });
    if (!_allAnimationEnd || !_allStopped) return;
    if (DestroyAction) {
        DestroyAction();
        return;
    }
    if (engine::Node* owner = node()) engine::Object::Destroy(owner->shared());
}

void ParticleAutoDestruction::OnDestroy() {
    if (!_hasAnimation) return;
    for (const auto& [weak, token] : subscriptions_) {
        auto animator = weak.lock();
        if (!engine::IsAlive(animator)) continue;
        animator->RemoveEventListener(token);
        animator->ClearEndEvents();
    }
    subscriptions_.clear();
}

}  // namespace stalwyn
