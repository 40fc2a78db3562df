#pragma once
// A volume profile with each of the game's eight effects at a visible value: the seven effect
// components and the film tonemapping. The host's pipeline diagnostics switch its components on
// and off, and the pipeline benchmark records frames with all of them on.
#include <memory>
#include <string>

#include "platform/render/volume/VolumeProfile.h"

namespace stalwyn::rendering {

/// Circle blur 0.2, radial blur 0.5 with a 0.3 fringe, dual-Kawase 2, image-block and analog
/// glitch 0.5, grey 0.5, unique skill 0.5 and the custom film curve; every component active.
std::shared_ptr<render::VolumeProfile> MakeEffectShowcaseProfile(std::string name = "EffectShowcase");

}  // namespace stalwyn::rendering
