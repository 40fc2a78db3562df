#pragma once
// Seventh start-up state: awaits stage 1 of the shader warm-up with its progress on the update
// dialog (at most once per frame, in steps of at least 0.2 %, 100 % always shown), then switches
// the dialog to its login look. Without a runner of its own it awaits the shader warm-up service.
// A stage 1 that fails is logged and the start-up goes on.
#include <cstdint>
#include <functional>
#include <string>

#include "startup/entry/StartupState.h"

namespace stalwyn {

class ShaderWarmUpState final : public StartupState {
public:
    static constexpr double MinProgressDelta = 0.2;
    static constexpr const char* ProgressTips = "Miravel正在演唱会后台暖嗓...";

    using Progress = std::function<void(int64_t current, int64_t total)>;
    using ErrorSink = std::function<void(const std::string& error)>;
    /// Warms stage 1 to its end, reporting progress, and reports a failure to the sink instead
    /// of throwing. Stages 2 and 3 it may start in the background.
    using Stage1Runner = std::function<engine::Routine(Progress progress, ErrorSink onError)>;
    static void SetStage1Runner(Stage1Runner runner);

    void Exit() override;
    /// The throttled progress; public for the dialog tests.
    void OnProgress(int64_t current, int64_t total);

protected:
    void OnEnter() override;

private:
    engine::Routine WarmUpRoutine();
    static void ProgressStep(int64_t current, int64_t total, int64_t weight);

    double _lastProgress = -1;
    int64_t _lastUpdateFrame = -1;
};

}  // namespace stalwyn
