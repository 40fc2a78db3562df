#pragma once
// Makes the weather, day-to-night, time, flash, lens-flare and cloud drivers known to scene files.
namespace stalwyn::environment {

void RegisterWeatherDriverTypes();

}  // namespace stalwyn::environment
