#include "character/story/StoryRoleAnimPlayer.h"

#include "assets/package/ResourceLoader.h"
#include "platform/engine/Node.h"

namespace stalwyn::character {

using engine::AnimationLayerPlayer;
using engine::FadeMode;

void StoryRoleAnimPlayer::Reset() {
    if (node()) _AnimPlayer = node()->GetComponent<AnimationLayerPlayer>();
}

void StoryRoleAnimPlayer::Awake() {
    if (!engine::IsAlive(_AnimPlayer)) return;
    _BaseLayer = _AnimPlayer->layer(0);
    _BlinkLayer = _AnimPlayer->layer(1);
    _BlinkLayer->mask = _ActionMask;
}

void StoryRoleAnimPlayer::Load(const std::string& clipAbPath, const std::string& assetName) {
    Release();
    std::shared_ptr<engine::AnimationClip> clip;
    _handler = ResourceLoader::LoadAssetSync(clipAbPath, assetName, clip);
    _SeparateAnimation = clip;
}

void StoryRoleAnimPlayer::Release() {
    if (_handler == 0) return;
    ResourceLoader::ReleaseAsset(_handler);
    _handler = 0;
}

void StoryRoleAnimPlayer::PlayAnimatorController() {
    if (!engine::IsAlive(_AnimPlayer)) return;
    if (_AnimPlayer->hybrid) _AnimPlayer->PlayController(0.0f, FadeMode::FixedSpeed);
    else _AnimPlayer->Stop();
}

void StoryRoleAnimPlayer::FadeSeparateAnimation(float fadeTime, bool isLock) {
    PlayAnimatorController();
    if (!_SeparateAnimation || !engine::IsAlive(_AnimPlayer)) return;
    auto state = _AnimPlayer->Play(0, _SeparateAnimation, fadeTime, FadeMode::FixedSpeed);
    if (!state) return;
    if (_SeparateAnimation->isLooping || isLock) {
        state->endCallback = nullptr;
        return;
    }
    std::weak_ptr<StoryRoleAnimPlayer> self = sharedAs<StoryRoleAnimPlayer>();
    state->endCallback = [self, fadeTime] {
        if (auto me = self.lock(); me && me->IsAlive()) me->FadeAnimatorController(fadeTime);
    };
}

void StoryRoleAnimPlayer::FadeAnimatorController(float fadeTime) {
    if (!engine::IsAlive(_AnimPlayer)) return;
    if (_AnimPlayer->hybrid) {
        _AnimPlayer->PlayController();  // the player's own controller fade
        return;
    }
    if (AnimationLayerPlayer::Layer* base = _AnimPlayer->layer(0)) base->StartFade(0.0f, fadeTime);
}

void StoryRoleAnimPlayer::PlayBlink(int) {
    if (!engine::IsAlive(_AnimPlayer)) return;
    auto state = _AnimPlayer->Play(1, _blinkTransition);
    if (!state) return;
    std::weak_ptr<AnimationLayerPlayer> player = _AnimPlayer;
    state->endCallback = [player] {
        if (auto p = player.lock(); p && p->IsAlive())
            p->layer(1)->StartFade(0.0f, AnimationLayerPlayer::kDefaultFadeDuration);
    };
}

}  // namespace stalwyn::character
