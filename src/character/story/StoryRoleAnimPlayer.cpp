/*
 * Plays story clips on layer 0 and blinks on layer 1 of a character's AnimationLayerPlayer. Load
 * keeps one clip; FadeSeparateAnimation plays it and, unless it loops or is locked, sets an end
 * callback that goes back through FadeAnimatorController. Awake loads the blink clip and masks
 * layer 1 for PlayBlink. Loaded handles are held until replaced or until the component is
 * destroyed. The traits at the top convert the blink transition to and from content values.
 */
#include "character/story/StoryRoleAnimPlayer.h"

#include <cmath>
#include <mutex>

#include "assets/package/ResourceLoader.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/ValueTraits.h"

namespace stalwyn::reflect {

/// A transition crosses as a map: "clip" a location (or an asset reference), "fadeDuration" in
/// seconds from 0 to 100, "speed" from -100 to 100; a missing entry keeps its default.
template <>
struct ValueTraits<character::ClipTransitionSource> : detail::Unnamed {
    static constexpr ValueKind kind = ValueKind::Map;
    static Value ToValue(const character::ClipTransitionSource& t) {
        return Value(ValueMap{{"clip", Value(t.clip)},
                              {"fadeDuration", Value(static_cast<double>(t.fadeDuration))},
                              {"speed", Value(static_cast<double>(t.speed))}});
    }
    static float Within(const Value& item, float low, float high, const Where& where) {
        const float v = ValueTraits<float>::FromValue(item, where);
        // Written as a negation so that NaN, for which both comparisons are false, is rejected
        // too.
        if (!(v >= low && v <= high))
            ThrowAt(where, "expected a number from " + std::to_string(static_cast<int>(low)) + " to " +
                               std::to_string(static_cast<int>(high)));
        return v;
    }
    static character::ClipTransitionSource FromValue(const Value& v, const Where& where) {
        const ValueMap* map = v.asMap();
        if (map == nullptr) ThrowWrongKind(where, "Map", v);
        character::ClipTransitionSource out;
        for (const auto& [key, item] : *map) {
            if (key == "clip") out.clip = ValueTraits<std::string>::FromValue(item, where);
            else if (key == "fadeDuration") out.fadeDuration = Within(item, 0.0f, 100.0f, where);
            else if (key == "speed") out.speed = Within(item, -100.0f, 100.0f, where);
            else ThrowAt(where, "unknown entry \"" + key.substr(0, 64) + "\"");
        }
        return out;
    }
};

}  // namespace stalwyn::reflect

namespace stalwyn::character {

using engine::AnimationLayerPlayer;
using engine::FadeMode;

void StoryRoleAnimPlayer::Reset() {
    if (node()) _AnimPlayer = node()->GetComponent<AnimationLayerPlayer>();
}

void StoryRoleAnimPlayer::Awake() {
    // A clip that is already set wins over the source location.
    if (!blinkTransitionSource.clip.empty() && !_blinkTransition.clip) {
        blinkClipHandle_ = ResourceLoader::LoadAssetSync(blinkTransitionSource.clip);
        _blinkTransition.clip = blinkClipHandle_ ? blinkClipHandle_->GetAssetObject<engine::AnimationClip>() : nullptr;
        _blinkTransition.fadeDuration = blinkTransitionSource.fadeDuration;
        _blinkTransition.speed = blinkTransitionSource.speed;
        if (!_blinkTransition.clip)
            engine::Console::LogWarning("StoryRoleAnimPlayer: no blink clip at \"" + blinkTransitionSource.clip + "\"");
    }
    if (!engine::IsAlive(_AnimPlayer)) return;
    _BaseLayer = _AnimPlayer->layer(0);
    _BlinkLayer = _AnimPlayer->layer(1);
    // Only the blink layer takes the mask; layer 0 is left as it is.
    _BlinkLayer->mask = _ActionMask;
}

void StoryRoleAnimPlayer::Load(const std::string& clipAbPath, const std::string& assetName) {
    // There is room for one handle, so the old one is released before it would be overwritten and
    // lost.
    Release();
    std::shared_ptr<engine::AnimationClip> clip;
    _handler = ResourceLoader::LoadAssetSync(clipAbPath, assetName, clip);
    _SeparateAnimation = clip;
}

void StoryRoleAnimPlayer::OnDestroy() {
    Release();
    if (blinkClipHandle_) blinkClipHandle_->Release();
    blinkClipHandle_.reset();
}

void StoryRoleAnimPlayer::Release() {
    // 0 means nothing is held, which lets Load and OnDestroy call this whether or not a clip was
    // loaded.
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
    // Runs even when no clip is loaded, so the call then just returns to the controller, or stops
    // a player that is not hybrid.
    PlayAnimatorController();
    if (!_SeparateAnimation || !engine::IsAlive(_AnimPlayer)) return;
    auto state = _AnimPlayer->Play(0, _SeparateAnimation, fadeTime, FadeMode::FixedSpeed);
    if (!state) return;
    if (_SeparateAnimation->isLooping || isLock) {
        // Clears a callback the state may still carry from an earlier unlocked play, which would
        // fade this clip out.
        state->endCallback = nullptr;
        return;
    }
    // Weak, so the callback stored in the state does not keep this component alive. IsAlive is
    // tested as well, since a destroyed component may still be referenced.
    std::weak_ptr<StoryRoleAnimPlayer> self = sharedAs<StoryRoleAnimPlayer>();
    state->endCallback = [self, fadeTime] {
        if (auto me = self.lock(); me && me->IsAlive()) me->FadeAnimatorController(fadeTime);
    };
}

void StoryRoleAnimPlayer::FadeAnimatorController(float fadeTime) {
    if (!engine::IsAlive(_AnimPlayer)) return;
    // fadeTime has no effect on a hybrid player.
    if (_AnimPlayer->hybrid) {
        _AnimPlayer->PlayController();  // the player's own controller fade
        return;
    }
    if (AnimationLayerPlayer::Layer* base = _AnimPlayer->layer(0)) base->StartFade(0.0f, fadeTime);
}

// The mode is ignored, so a double blink plays the same transition as a single one.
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

void RegisterStoryRoleAnimPlayerType() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The content name _blinkTransition fills blinkTransitionSource; Awake then builds the
        // member called _blinkTransition from it.
        reflect::Class<StoryRoleAnimPlayer>("StoryRoleAnimPlayer")
            .Base<engine::Component>()
            .Field("_AnimPlayer", &StoryRoleAnimPlayer::_AnimPlayer)
            .Field("_ActionMask", &StoryRoleAnimPlayer::_ActionMask)
            .Field("_blinkTransition", &StoryRoleAnimPlayer::blinkTransitionSource);
    });
}

}  // namespace stalwyn::character
