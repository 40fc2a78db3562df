/*
 * Watches the particle systems and animators below a node and acts when both groups are finished.
 * Awake gathers them once and gives each animator with a controller an end event; those events
 * count _animatorCount down, and Update combines the result with a per-frame check of the particle
 * systems. OnEnable re-arms the count for another showing, and OnDestroy takes the listeners and
 * events back off the animators.
 */
#include "assets/templates/ParticleAutoDestruction.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

void ParticleAutoDestruction::Awake() {
    engine::Node* owner = node();
    if (owner == nullptr) return;
    _particleSystems = owner->GetComponentsInChildren<engine::ParticleSystem>(true);
    _animators = owner->GetComponentsInChildren<engine::Animator>(true);
    // Weak, so the listeners stored on the animators do not keep this component alive.
    std::weak_ptr<ParticleAutoDestruction> self = sharedAs<ParticleAutoDestruction>();
    for (const auto& animator : _animators) {
        if (!engine::IsAlive(animator) || !animator->hasController()) continue;
        _allAnimationEnd = false;
        _hasAnimation = true;
        ++_animatorCount;
        // The index this animator's entry gets when it is pushed below; the listener uses it to
        // find its own ended flag. With three animators of which the second has no controller, the
        // slots are 0 and 1 and the count is 2.
        const size_t slot = subscriptions_.size();
        const int64_t token = animator->AddEventListener([self, slot](const engine::AnimationEvent& e) {
            auto me = self.lock();
            if (!me || !me->IsAlive() || e.stringParameter != kEndEvent) return;
            // Each animator counts once until the effect is shown again.
            if (slot >= me->subscriptions_.size() || me->subscriptions_[slot].ended) return;
            me->subscriptions_[slot].ended = true;
            me->OnAnimationEventParams(e.floatParameter, e.intParameter, e.stringParameter, nullptr);
        });
        subscriptions_.push_back({animator, token, animator->AddEndEvent(kEndEvent), false});
    }
    countedAnimators_ = _animatorCount;
    // With nothing to wait for, both end conditions hold from the start, so without this flag
    // Update would end the effect on its first run.
    if (!_hasAnimation && _particleSystems.empty()) _ignore = true;
}

void ParticleAutoDestruction::OnEnable() {
    // Without counted animators _allAnimationEnd must stay true, because no end event would come
    // to set it again.
    if (!_hasAnimation) return;
    _allAnimationEnd = false;
    _animatorCount = countedAnimators_;
    for (auto& s : subscriptions_) s.ended = false;
}

void ParticleAutoDestruction::OnAnimationEventParams(float, int, const std::string& stringValue,
                                                     const std::shared_ptr<engine::Object>&) {
    if (stringValue != kEndEvent) return;
    // The listener lets each animator through once per showing, so two animators take this from 2
    // to 1 to 0 and only the second raises the flag.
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
    for (const auto& s : subscriptions_) {
        auto animator = s.animator.lock();
        if (!engine::IsAlive(animator)) continue;
        animator->RemoveEventListener(s.listener);
        animator->RemoveEndEvent(s.endEvent);
    }
    // With the list empty, a late event finds its slot out of range and is ignored.
    subscriptions_.clear();
}

void RegisterParticleAutoDestructionType() {
    reflect::Class<ParticleAutoDestruction>("ParticleAutoDestruction").Base<engine::Component>();
}

}  // namespace stalwyn
