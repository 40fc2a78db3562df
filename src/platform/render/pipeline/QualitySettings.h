#pragma once
// The engine's quality levels: named levels, each with an optional pipeline asset that replaces
// the graphics default while the level is current, and an event when the level changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/pipeline/PipelineAsset.h"

namespace stalwyn::render {

class QualitySettings {
public:
    /// "Low", "Medium", "High" until content sets its own.
    static const std::vector<std::string>& names();
    static void SetLevels(std::vector<std::string> names);
    static int GetQualityLevel();
    /// Makes `index` current and raises the change event when it differs; an index outside the
    /// levels is ignored.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    /// The asset of a level (null: the graphics default applies).
    static void SetLevelPipeline(int index, std::shared_ptr<PipelineAsset> asset);
    static std::shared_ptr<PipelineAsset> LevelPipeline(int index);

    using ChangeHandler = std::function<void(int previous, int current)>;
    static uint64_t AddLevelChanged(ChangeHandler handler);
    static void RemoveLevelChanged(uint64_t id);

    /// Mipmap levels dropped from every texture (0: full resolution).
    static inline int globalTextureMipmapLimit = 0;

    /// Back to the three default levels at "High", no level assets, no handlers.
    static void Reset();
};

class GraphicsSettings {
public:
    static std::shared_ptr<PipelineAsset> defaultRenderPipeline();
    static void setDefaultRenderPipeline(std::shared_ptr<PipelineAsset> asset);
    /// The current quality level's asset, else the default.
    static std::shared_ptr<PipelineAsset> currentRenderPipeline();
};

}  // namespace stalwyn::render
