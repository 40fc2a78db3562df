#pragma once
// Warms the game's shader variants ahead of use, in three stages. The collections come from the
// holder template of the asset packages (SVCCollectionBehaviour), one list per stage. The
// start-up sequence awaits stage 1 with its progress; the scripts start stages 2 and 3, which
// run in the background while the game plays. Each stage warms at most VariantsPerFrame
// variants per collection per frame. Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace stalwyn::render {
class ShaderVariantCollection;
}

namespace stalwyn::Render {

class SVCCollectionBehaviour;

class ShaderWarmupService {
public:
    static constexpr int VariantsPerFrame = 5;
    static constexpr const char* SvcCollectionPath = "assets/ta/shaders/svc/svccollection";

    using Progress = std::function<void(int64_t current, int64_t total)>;
    using Collections = std::vector<std::shared_ptr<render::ShaderVariantCollection>>;

    static void SetLogEnabled(bool enable);
    static void SetSkipWarmupEnabled(bool enable);
    static void SetEditorBypassWaitEnabled(bool enable) { SetSkipWarmupEnabled(enable); }

    /// Warms stage 1 to its end, reporting progress to `onProgress` when given. Every call runs
    /// the stage again. An exception while it runs (a throwing progress callback, a failing
    /// collection) ends it and is stored in `failure` for the awaiter; without `failure` it is
    /// logged.
    static engine::Routine RunStage1BlockingAsync(Progress onProgress = nullptr,
                                                  std::shared_ptr<std::exception_ptr> failure = nullptr);
    /// Starts stage 1 in the background on the service's own routine host (the scripts' form).
    static void StartStage1(Progress onProgress);

    /// Starts the stage in the background unless skipped, started or completed.
    static void StartStage2IfNeeded();
    static bool IsStage2Completed();
    static void StartStage3IfNeeded();
    static bool IsStage3Completed();

    // What the service holds, for its owners and tests.
    static bool initialized();
    static bool stage2Started();
    static bool stage3Started();
    static const Collections& stageCache(int stage);

    /// The client's shutdown: stops the background stages, gives back the collections and drops
    /// the service's state (one object, made again on the next use with every flag at its start
    /// value).
    static void Reset();

private:
    static engine::Routine Initialise();
    static engine::Routine Warm(Collections list, const char* stageName, std::shared_ptr<std::exception_ptr> failure);
    static engine::Routine WarmWithProgress(Collections list, const char* stageName, Progress onProgress,
                                            std::shared_ptr<std::exception_ptr> failure);
    static engine::Routine Background(int stage);
    static const Collections& StageList(int stage);
    static void CopyLists(const SVCCollectionBehaviour& holder);
};

}  // namespace stalwyn::Render
