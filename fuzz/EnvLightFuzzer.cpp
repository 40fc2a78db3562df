// Environment-light preset lists from downloaded packages: a bad file is a std::runtime_error
// naming it, never a crash or another error; a list that reads stays within its bounds and holds
// each id once.
#include <cstddef>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "environment/light/SceneEnvLightConfig.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using stalwyn::environment::SceneEnvLightConfig;
    stalwyn::reflect::EnsureRegistered();
    stalwyn::render::RegisterRenderTypes();  // rigs hold lights
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto config = SceneEnvLightConfig::Parse(text, "fuzz.envlight");
        FUZZ_CHECK(config->settings.size() <= SceneEnvLightConfig::kMaxSettings);
        std::set<std::string> ids;
        for (const auto& s : config->settings) {
            FUZZ_CHECK(!s.id.empty() && s.id.size() <= SceneEnvLightConfig::kMaxTextLength);
            FUZZ_CHECK(ids.insert(s.id).second);
            FUZZ_CHECK(s.floorMaterials.size() <= SceneEnvLightConfig::kMaxFloorMaterials);
        }
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.envlight"));
    }
    return 0;
}
