#include "startup/entry/QualityCfgPreloadState.h"

#include <filesystem>

#include "core/log/Log.h"
#include "core/quality/QualityConfigManager.h"
#include "core/files/StreamingAssetsLoader.h"
#include "startup/UwaGpmSdk.h"

namespace stalwyn {

void QualityCfgPreloadState::OnEnter() {
    // The start-up content is kept out of the monitor's figures (only once the monitor has started).
    UwaGpmSdk::Instance()->BeginIgnore();
    StartRoutine(PreloadRoutine());
}

engine::Routine QualityCfgPreloadState::PreloadRoutine() {
    std::vector<std::string> templates;
    templates.reserve(LevelsCount);
    for (int level = 1; level <= LevelsCount; ++level) {
        const auto path = (std::filesystem::path(CfgPath) / (CfgPrefix + std::to_string(level) + ".json")).string();
        // A failed read hands back nothing; the store then sees an empty template.
        co_await StreamingAssetsLoader::ReadTextFileAsync(
            path, [&templates](const std::optional<std::string>& text) { templates.push_back(text.value_or("")); });
    }
    auto& store = QualityConfigManager::Instance();
    co_await StreamingAssetsLoader::ReadTextFileAsync(
        (std::filesystem::path(CfgPath) / "ConstCfg.json").string(),
        [&store](const std::optional<std::string>& text) {
            try {
                store.SetConst(text.value_or(""));
            } catch (const std::exception& e) {
                Log::LogError("QualityCfgPreloadState", std::string("constants not loaded: ") + e.what());
            }
        });
    // A broken template keeps the ones before it; the start-up goes on with what was loaded.
    try {
        store.SetQualityTemplates(templates);
    } catch (const std::exception& e) {
        Log::LogError("QualityCfgPreloadState", std::string("quality templates not loaded: ") + e.what());
    }
    store.LoadConfig();
    _isFinish = true;
}

}  // namespace stalwyn
