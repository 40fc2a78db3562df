#pragma once
// The mixers of the eight post-effect tracks. Each frame a mixer finds its family's component in
// the profile of the volume its track is bound to, switches it on, saves the fields it writes on
// its first frame, and writes saved + W′ · (S − saved) per field, where S is the weighted sum of
// the clips' values, W the sum of their weights and W′ that sum taken into [0, 1]. The sums are
// not normalised. Nothing puts the fields back when the sequence stops; a rebuilt graph makes new
// mixers, which save what they find.
#include <memory>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/render/volume/Vignette.h"
#include "platform/render/volume/Volume.h"
#include "platform/timeline/PlayableDirector.h"
#include "rendering/pipeline/FilmTonemapping.h"
#include "rendering/tracks/PostEffectBehaviours.h"
#include "rendering/volumes/EffectVolumes.h"

namespace stalwyn::rendering {

/// What every post-effect mixer shares: the volume lookup, the first-frame flag and the clips'
/// weights and values of the frame.
template <class Component, class Values>
class PostEffectMixer : public engine::PlayableBehaviour {
public:
    PostEffectMixer(engine::PlayableDirector& director, const engine::TrackAsset& track)
        : director_(director), track_(track) {}

    void ProcessFrame(engine::Playable mixer, const engine::FrameData&, engine::Object* playerData) final {
        render::Volume* volume = AsVolume(playerData);
        if (volume == nullptr || !volume->profile || mixer.graph == nullptr) return;
        Component* component = Find(*volume->profile);
        if (component == nullptr) return;
        if (!component->active) component->active = true;
        if (m_IsFirstFrame) {
            Save(*component);
            m_IsFirstFrame = false;
        }
        Gather(mixer);
        Write(*component);
    }

    bool m_IsFirstFrame = true;

protected:
    struct Input {
        float weight = 0.0f;
        const Values* values = nullptr;
    };

    virtual void Save(const Component& component) = 0;
    /// Writes the frame's blend; inputs() and totalWeight() hold the clips of the frame.
    virtual void Write(Component& component) = 0;

    const std::vector<Input>& inputs() const { return inputs_; }
    /// W: the clips' weights summed.
    float totalWeight() const { return totalWeight_; }
    /// W′: W taken into [0, 1].
    float clampedWeight() const { return totalWeight_ < 0.0f ? 0.0f : (totalWeight_ > 1.0f ? 1.0f : totalWeight_); }
    engine::PlayableDirector& director() const { return director_; }

    /// saved + W′ · (sum − saved).
    float Blend(float saved, float sum) const { return saved + clampedWeight() * (sum - saved); }
    /// Σ wᵢ · field of each clip.
    template <class F>
    float Sum(F field) const {
        float sum = 0.0f;
        for (const Input& in : inputs_) sum += in.weight * (*in.values).*field;
        return sum;
    }
    /// True while W is above 0 and any clip's flag is set, else `saved`.
    bool AnyWhileWeighted(bool Values::*flag, bool saved) const {
        if (totalWeight_ <= 0.0f) return saved;
        for (const Input& in : inputs_)
            if ((*in.values).*flag) return true;
        return saved;
    }

private:
    /// The binding as a volume; the cast is kept while the same object stays alive.
    render::Volume* AsVolume(engine::Object* binding) {
        if (binding != bound_ || boundAlive_.expired()) {
            bound_ = binding;
            boundVolume_ = dynamic_cast<render::Volume*>(binding);
            boundAlive_ = binding ? binding->weak_from_this() : std::weak_ptr<engine::Object>();
        }
        return boundVolume_;
    }

    /// The profile's component of the family: the one found last while the profile still holds
    /// it (alive, so no other object can sit at its address), else looked up by type.
    Component* Find(const render::VolumeProfile& profile) {
        const auto& components = profile.components();
        if (found_ != nullptr && !foundAlive_.expired())
            for (const auto& c : components)
                if (c.get() == found_) return found_;
        found_ = nullptr;
        for (const auto& c : components)
            if (c->type() == typeid(Component)) {
                foundAlive_ = c;
                return found_ = static_cast<Component*>(c.get());
            }
        return nullptr;
    }

    void Gather(engine::Playable mixer) {
        const int count = mixer.graph->GetInputCount(mixer);
        if (values_.size() != static_cast<size_t>(count)) {
            // The clips' behaviours live as long as the graph this mixer belongs to.
            values_.assign(static_cast<size_t>(count), nullptr);
            for (int i = 0; i < count; ++i)
                values_[i] = std::dynamic_pointer_cast<const Values>(director_.GetClipBehaviour(&track_, i));
            inputs_.reserve(values_.size());
        }
        inputs_.clear();
        totalWeight_ = 0.0f;
        for (int i = 0; i < count; ++i) {
            if (!values_[i]) continue;
            const float w = mixer.graph->GetInputWeight(mixer, i);
            inputs_.push_back({w, values_[i].get()});
            totalWeight_ += w;
        }
    }

    engine::PlayableDirector& director_;
    const engine::TrackAsset& track_;
    std::vector<std::shared_ptr<const Values>> values_;
    std::vector<Input> inputs_;
    float totalWeight_ = 0.0f;
    Component* found_ = nullptr;
    std::weak_ptr<render::VolumeComponent> foundAlive_;
    engine::Object* bound_ = nullptr;
    render::Volume* boundVolume_ = nullptr;
    std::weak_ptr<engine::Object> boundAlive_;
};

class CircleBlurMixerBehavior final : public PostEffectMixer<CircleBlurVolume, CircleBlurBehaviour> {
public:
    using PostEffectMixer::PostEffectMixer;
    float m_OldBlurRadian = 0.0f;
    float m_OldCenterX = 0.0f;
    float m_OldCenterY = 0.0f;
    float m_OldBlurStartRange = 0.0f;

private:
    void Save(const CircleBlurVolume& c) override;
    void Write(CircleBlurVolume& c) override;
};

class DepthOfFieldMixerBehavior final : public PostEffectMixer<render::DepthOfField, DepthOfFieldBehaviour> {
public:
    using PostEffectMixer::PostEffectMixer;
    int _mode = 0;
    float _gaussianStart = 0.0f;
    float _gaussianEnd = 0.0f;
    float _gaussianMaxRadius = 0.0f;
    bool _highQualitySampling = false;
    float _focusDistance = 0.0f;
    float _aperture = 0.0f;
    float _focalLength = 0.0f;
    int _bladeCount = 0;
    float _bladeCurvature = 0.0f;
    float _bladeRotation = 0.0f;

private:
    void Save(const render::DepthOfField& c) override;
    void Write(render::DepthOfField& c) override;
};

class GlitchAnalogNoiseMixerBehaviour final : public PostEffectMixer<GlitchAnalogNoise, GlitchAnalogNoiseBehaviour> {
public:
    using PostEffectMixer::PostEffectMixer;
    float oldNoiseFading = 0.0f;
    float oldNoiseSpeed = 0.0f;
    float oldLuminanceJitterThreshold = 0.0f;

private:
    void Save(const GlitchAnalogNoise& c) override;
    void Write(GlitchAnalogNoise& c) override;
};

class GlitchImageBlockMixerBehaviour final : public PostEffectMixer<GlitchImageBlockVolume, GlitchImageBlockBehaviour> {
public:
    using PostEffectMixer::PostEffectMixer;
    float oldFade = 0.0f;
    float oldSpeed = 0.0f;
    float oldAmount = 0.0f;
    float oldBlockLayer1_U = 0.0f;
    float oldBlockLayer1_V = 0.0f;
    float oldBlockLayer2_U = 0.0f;
    float oldBlockLayer2_V = 0.0f;
    float oldBlockLayer1_Indensity = 0.0f;
    float oldBlockLayer2_Indensity = 0.0f;
    float oldRGBSplitIndensity = 0.0f;

private:
    void Save(const GlitchImageBlockVolume& c) override;
    void Write(GlitchImageBlockVolume& c) override;
};

class PostProcessMixerBehavior final : public PostEffectMixer<Corvane_ChromaticAberration, PostProcessBehaviour> {
public:
    using PostEffectMixer::PostEffectMixer;
    float m_OldChromaticOffset = 0.0f;
    float m_OldChromaticOffsetY = 0.0f;

private:
    void Save(const Corvane_ChromaticAberration& c) override;
    void Write(Corvane_ChromaticAberration& c) override;
};

class RadialBlurMixerBehavior final : public PostEffectMixer<RadialBlurV2Volume, RadialBlurBehaviour> {
public:
    using PostEffectMixer::PostEffectMixer;
    float m_OldBlurRadius = 0.0f;
    float m_OldCenterX = 0.0f;
    float m_OldCenterY = 0.0f;
    float m_OldBlurStartRadius = 0.0f;
    float m_OldChromaticAberrationIntensity = 0.0f;
    bool m_OldChromaticAberrationOffsetEnable = false;

private:
    void Save(const RadialBlurV2Volume& c) override;
    void Write(RadialBlurV2Volume& c) override;
};

class ScreenEffectMixerBehavior final : public PostEffectMixer<ScreenEffectVolume, ScreenEffectBehaviour> {
public:
    using PostEffectMixer::PostEffectMixer;
    float m_OldFadeFactor = 0.0f;
    Color m_OldFadeColor{0, 0, 0, 1};
    float m_OldGrayFactor = 0.0f;

private:
    void Save(const ScreenEffectVolume& c) override;
    void Write(ScreenEffectVolume& c) override;
};

class VignetteMixerBehavior final : public PostEffectMixer<render::Vignette, VignetteBehaviour> {
public:
    using PostEffectMixer::PostEffectMixer;
    Color m_OldColor{0, 0, 0, 1};
    Vector2 m_OldCenter{0.5f, 0.5f};
    float m_OldIntensity = 0.0f;
    float m_OldSmoothness = 0.0f;
    bool m_OldRounded = false;

private:
    void Save(const render::Vignette& c) override;
    void Write(render::Vignette& c) override;
};

}  // namespace stalwyn::rendering
