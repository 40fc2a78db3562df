#pragma once
// Lays a separately loaded clip over a story character's animator controller on the base layer of
// the node's animation-layer player, hands control back to the controller, and plays blinks on a
// masked second layer.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationLayerPlayer.h"
#include "platform/engine/Component.h"

namespace stalwyn::pkg {
class AssetHandle;
}

namespace stalwyn::character {

/// A clip transition as a template gives it: the clip's location and its own fade settings.
struct ClipTransitionSource {
    std::string clip;
    float fadeDuration = engine::AnimationLayerPlayer::kDefaultFadeDuration;
    float speed = 1.0f;
};

class StoryRoleAnimPlayer : public engine::Component {
public:
    StoryRoleAnimPlayer() : Component("StoryRoleAnimPlayer") {}

    std::shared_ptr<engine::AnimationLayerPlayer> _AnimPlayer;
    std::shared_ptr<engine::AnimationClip> _SeparateAnimation;
    int64_t _handler = 0;
    std::string _ActionMask;
    engine::AnimationLayerPlayer::Layer* _BaseLayer = nullptr;
    engine::AnimationLayerPlayer::Layer* _BlinkLayer = nullptr;
    engine::ClipTransition _blinkTransition;
    /// What the template gives for `_blinkTransition`: its clip is loaded when the component
    /// wakes and held while it lives.
    ClipTransitionSource blinkTransitionSource;

    void Load(const std::string& clipAbPath, const std::string& assetName);
    void Release();
    void PlayAnimatorController();
    void FadeSeparateAnimation(float fadeTime, bool isLock);
    void FadeAnimatorController(float fadeTime);
    void PlayBlink(int blinkMode);

    /// What resetting the component in the editor does: the player is taken from the node.
    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<pkg::AssetHandle> blinkClipHandle_;
};

/// Registers the component for content loading, its blink transition as {"clip", "fadeDuration",
/// "speed"} (idempotent).
void RegisterStoryRoleAnimPlayerType();

}  // namespace stalwyn::character
