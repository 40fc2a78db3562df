#pragma once
// The eight post-effect track kinds, named after their track classes (CircleBlurTrackAsset …
// VignetteTrackAsset): each binds the node's Volume, reads its clips' values from a sequence
// file and runs its family's mixer. The sequences' quality gate unbinds them by these names.
#include <cstdint>
#include <memory>

#include "platform/timeline/PlayableBehaviour.h"
#include "rendering/tracks/PostEffectBehaviours.h"

namespace stalwyn::rendering {

/// A post-effect clip: its values (`template`, the author's) are copied into the clip's playable.
template <class Values, uint32_t Caps>
class PostEffectPlayableAsset : public engine::PlayableAsset {
public:
    Values template_;
    uint32_t clipCaps() const override { return Caps; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector&, engine::Node*) override {
        return std::make_shared<Values>(template_);
    }
};

class CircleBlurPlayableAsset final : public PostEffectPlayableAsset<CircleBlurBehaviour, engine::kClipCapsAll> {};
class DepthOfFieldPlayableAsset final : public PostEffectPlayableAsset<DepthOfFieldBehaviour, engine::kClipCapsAll> {};
// The glitch clips keep the sequencer's default capabilities.
class GlitchAnalogNoisePlayableAsset final
    : public PostEffectPlayableAsset<GlitchAnalogNoiseBehaviour, engine::kClipCapsNone> {};
class GlitchImageBlockPlayableAsset final
    : public PostEffectPlayableAsset<GlitchImageBlockBehaviour, engine::kClipCapsNone> {};
class PostProcessPlayableAsset final : public PostEffectPlayableAsset<PostProcessBehaviour, engine::kClipCapsAll> {};
class RadialBlurPlayableAsset final : public PostEffectPlayableAsset<RadialBlurBehaviour, engine::kClipCapsAll> {};
class ScreenEffectPlayableAsset final : public PostEffectPlayableAsset<ScreenEffectBehaviour, engine::kClipCapsAll> {};
class VignettePlayableAsset final : public PostEffectPlayableAsset<VignetteBehaviour, engine::kClipCapsAll> {};

/// Registers the eight kinds (main thread, before sequences holding them are read).
void RegisterPostEffectTracks();
void UnregisterPostEffectTracks();

}  // namespace stalwyn::rendering
