#pragma once
// The looks the weather drivers start from before a scene's saved values replace them.
#include "environment/drivers/ComEnvir.h"

namespace stalwyn::environment::presets {

ComEnvir DefaultBaseDay();
ComEnvir DefaultBaseNight();
ComEnvir DefaultWeatherDefaultDay();
ComEnvir DefaultWeatherDefaultNight();
ComEnvir RainDefaultDay();
ComEnvir RainDefaultNight();
ComEnvir SnowDefaultDay();
ComEnvir SnowDefaultNight();
ComEnvir DustDefaultDay();
ComEnvir DustDefaultNight();

}  // namespace stalwyn::environment::presets
