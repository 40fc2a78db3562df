#pragma once
// Makes the rain, snow and dust drivers known to scene files.
namespace stalwyn::environment {

void RegisterWeatherDriverTypes();

}  // namespace stalwyn::environment
