#pragma once
// Ends an effect instance once it has played out: every particle system under it has stopped and
// every animator with a controller has reached the end of its clip. The effect then destroys its
// node, or hands the end to `DestroyAction` (a pool or script that wants the instance back) on
// every frame the effect stays played out. An effect with neither particles nor animators has no
// end to detect and is left alone.
//
// The end of each animator is tracked on that animator instance (an end event of its own, and
// one count per animator however often a looping clip ends), never by adding events to the clips
// its controller shares with other effects, so one effect ending leaves its siblings' clips as
// they were.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/particles/ParticleSystem.h"

namespace stalwyn {

class ParticleAutoDestruction : public engine::Component {
public:
    static constexpr const char* kEndEvent = "OnEnd";

    ParticleAutoDestruction() : Component("ParticleAutoDestruction") {}

    /// Relayed animation events; only the end event counts.
    void OnAnimationEventParams(float floatValue, int intValue, const std::string& stringValue,
                                const std::shared_ptr<engine::Object>& obj);

    std::vector<std::shared_ptr<engine::ParticleSystem>> _particleSystems;
    std::vector<std::shared_ptr<engine::Animator>> _animators;
    bool _allStopped = true;
    bool _allAnimationEnd = true;
    bool _hasAnimation = false;
    bool _ignore = false;
    int32_t _animatorCount = 0;
    std::function<void()> DestroyAction;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Animators counted when the effect was gathered, so a shown-again effect waits for all of
    /// them once more.
    int32_t countedAnimators_ = 0;
    struct Subscription {
        std::weak_ptr<engine::Animator> animator;
        int64_t listener = 0;
        int64_t endEvent = 0;
        bool ended = false;
    };
    std::vector<Subscription> subscriptions_;
};

/// Registers ParticleAutoDestruction for content: templates place it; what it tracks is gathered
/// at creation and its end action is set from code.
void RegisterParticleAutoDestructionType();

}  // namespace stalwyn
