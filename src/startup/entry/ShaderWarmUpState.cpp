/*
 * Waits for stage 1 of the shader warm-up while feeding a throttled progress figure to the update
 * dialog. Entering the state starts a routine that awaits either the installed runner or the
 * warm-up service; both report through the same progress method, and a reported failure is logged
 * without holding the start-up. The routine's last act is to mark the state finished, and leaving
 * the state switches the dialog over.
 */
#include "startup/entry/ShaderWarmUpState.h"

#include "core/log/Log.h"
#include "platform/engine/Time.h"
#include "rendering/warmup/ShaderWarmupService.h"
#include "startup/entry/StartGame.h"
#include "startup/entry/UpdateDialog.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "ShaderWarmupService";

ShaderWarmUpState::Stage1Runner& TheRunner() {
    static ShaderWarmUpState::Stage1Runner runner;
    return runner;
}

}  // namespace

void ShaderWarmUpState::SetStage1Runner(Stage1Runner runner) { TheRunner() = std::move(runner); }

void ShaderWarmUpState::OnEnter() {
    Log::LogInfo(kTag, "Enter");
    StartRoutine(WarmUpRoutine());
}

engine::Routine ShaderWarmUpState::WarmUpRoutine() {
    _lastProgress = -1;
    _lastUpdateFrame = -1;
    if (TheRunner()) {
        std::string failure;
        co_await TheRunner()([this](int64_t current, int64_t total) { OnProgress(current, total); },
                             [&failure](const std::string& error) { failure = error; });
        if (!failure.empty()) Log::LogError(kTag, "stage 1 failed: " + failure);
    } else {
        // The service hands its failure back as an exception pointer: null means success, and
        // rethrowing it is the way to reach the message.
        auto failure = std::make_shared<std::exception_ptr>();
        co_await Render::ShaderWarmupService::RunStage1BlockingAsync(
            [this](int64_t current, int64_t total) { OnProgress(current, total); }, failure);
        if (*failure) {
            try {
                std::rethrow_exception(*failure);
            } catch (const std::exception& e) {
                Log::LogError(kTag, std::string("stage 1 failed: ") + e.what());
            } catch (...) {
                Log::LogError(kTag, "stage 1 failed with an unknown exception");
            }
        }
    }
    // Full progress is shown even after a failure or when nothing was reported, and the extra
    // frame lets it appear before the state counts as finished.
    ProgressStep(100, 100, 100);
    co_await engine::NextFrame{};
    _isFinish = true;
}

void ShaderWarmUpState::OnProgress(int64_t current, int64_t total) {
    if (total <= 0) return;
    const double percent = static_cast<double>(current) / static_cast<double>(total) * 100.0;
    const int64_t frame = engine::Time::frameCount();
    if (percent >= 100.0) {
        ProgressStep(total, total, 100);
        _lastProgress = 100;
        _lastUpdateFrame = frame;
        return;
    }
    if (_lastUpdateFrame == frame) return;
    // With 30% shown, 30.1% is dropped and 30.3% passes in a later frame; the initial -1 lets the
    // first report through.
    if (_lastProgress >= 0 && percent - _lastProgress < MinProgressDelta) return;
    ProgressStep(current, total, 100);
    _lastProgress = percent;
    _lastUpdateFrame = frame;
}

void ShaderWarmUpState::ProgressStep(int64_t current, int64_t total, int64_t weight) {
    StartGame* entry = StartGame::instance();
    if (entry && entry->LogicUpdateDialog()) entry->LogicUpdateDialog()->SetCustomProgress(ProgressTips, current, total, weight);
}

void ShaderWarmUpState::Exit() {
    Log::LogInfo(kTag, "Exit");
    StartGame* entry = StartGame::instance();
    if (entry && entry->LogicUpdateDialog()) entry->LogicUpdateDialog()->ChangeToLogin();
}

}  // namespace stalwyn
