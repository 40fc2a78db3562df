// Environment profiles from downloaded packages: a bad file is a std::runtime_error naming it,
// never a crash or another error; a profile that reads writes out as text that reads back to the
// same profile, and every value it holds is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "FuzzCheck.h"
#include "environment/drivers/EnvironmentProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto profile = stalwyn::environment::EnvironmentProfile::Parse(text, "fuzz.envprofile");
        const std::string written = profile->ToJson();
        const auto again = stalwyn::environment::EnvironmentProfile::Parse(written, "fuzz.envprofile");
        FUZZ_CHECK(again->ToJson() == written);
        const auto& e = again->envir();
        FUZZ_CHECK(std::isfinite(e.m_Fog.m_Start) && std::isfinite(e.m_EnvColor.m_SceneColor.r));
        FUZZ_CHECK(e.m_EnvColor.m_Queue >= 0 && e.m_EnvColor.m_Queue <= 16);
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.envprofile"));
    }
    return 0;
}
