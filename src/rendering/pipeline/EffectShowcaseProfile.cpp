/*
 * Builds a fresh profile on each call, adding the components one by one and overriding only the
 * parameters that make each effect show; the rest keep their defaults.
 */
#include "rendering/pipeline/EffectShowcaseProfile.h"

#include "rendering/pipeline/FilmTonemapping.h"
#include "rendering/volumes/EffectVolumes.h"

namespace stalwyn::rendering {

std::shared_ptr<render::VolumeProfile> MakeEffectShowcaseProfile(std::string name) {
    auto profile = std::make_shared<render::VolumeProfile>(std::move(name));
    profile->Add<CircleBlurVolume>()->CircleBlurRadian.Override(0.2f);
    auto radial = profile->Add<RadialBlurV2Volume>();
    radial->BlurRadius.Override(0.5f);
    radial->ChromaticAberrationIntensity.Override(0.3f);
    profile->Add<DualKawaseBlurVolume>()->BlurRadius.Override(2.0f);
    profile->Add<GlitchImageBlockVolume>()->Fade.Override(0.5f);
    profile->Add<GlitchAnalogNoise>()->NoiseFading.Override(0.5f);
    profile->Add<ScreenEffectVolume>()->GrayFactor.Override(0.5f);
    profile->Add<UniqueSkillVolume>()->Progress.Override(0.5f);
    // The mode parameter holds an int, hence the cast from the enum; the film curve's own
    // parameters are left at their defaults.
    profile->Add<Tonemapping>()->mode.Override(static_cast<int>(TonemappingMode::Custom));
    return profile;
}

}  // namespace stalwyn::rendering
