/*
 * Applies the device and display settings in one synchronous pass and finishes within OnEnter. The
 * debug switches come from CheckInConfig, so the check-in reply has to be loaded before this state
 * runs. Cameras, scene root and resolution tier come from the StartGame instance; where one is
 * absent its step is skipped, and the start-up goes on.
 */
#include "startup/entry/InitApplicationState.h"

#include <cmath>

#include "assets/scenes/TemplateSceneManager.h"
#include "core/log/Log.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "lua/libs/input/DeviceForwarders.h"
#include "platform/engine/Node.h"
#include "platform/device/Application.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/device/Screen.h"
#include "platform/ui/display/StageCamera.h"
#include "startup/CheckInConfig.h"
#include "ui/UIManager.h"
#include "ui/blur/UiRoutines.h"

namespace stalwyn {

namespace {
constexpr const char* kTag = "InitApplicationState";
}

// The tier gives a portrait base size, and one side is then stretched to the screen's aspect
// ratio. For the 1080 by 1920 base, a 1440 by 3200 screen has ratio 0.45, below 0.5625, so the
// height becomes 2400; a 1536 by 2048 screen has 0.75, so the width becomes 1440.
std::optional<InitApplicationState::Size> InitApplicationState::ResolutionForType(ResolutionType type, int W, int H) {
    int w = 1080, h = 1920;
    if (type == ResolutionType::Middle) {
        w = 864;
        h = 1536;
    } else if (type == ResolutionType::Low) {
        w = 720;
        h = 1280;
    }
    // The screen must exceed the base on both sides, so a 1920 by 1080 landscape screen keeps its
    // resolution. A zero height also ends here, before the division.
    if (H <= h || W <= w) return std::nullopt;
    const float a = static_cast<float>(W) / static_cast<float>(H);
    const float target = static_cast<float>(w) / static_cast<float>(h);
    if (target < a)
        w = static_cast<int>(std::floor(a * static_cast<float>(h)));
    else if (target > a)
        h = static_cast<int>(std::floor(static_cast<float>(w) / a));
    // Lets only a real reduction through; written as a negated comparison, it turns away NaN too.
    if (!(static_cast<float>(w) / static_cast<float>(W) < 1.0f) || w < 1 || h < 1) return std::nullopt;
    return Size{w ^ 1, h};
}

void InitApplicationState::SetResolutionForType(ResolutionType type) {
    const auto current = engine::Screen::currentResolution();
    if (auto size = ResolutionForType(type, current.width, current.height))
        engine::Screen::SetResolution(size->width, size->height, true);
}

void InitApplicationState::OnEnter() {
    StartGame* entry = StartGame::instance();
    engine::Application::SetTargetFrameRate(60);
    // The engine's own analytics and performance reporting are not part of this build.
    if (CheckInConfig::values().IsShowGM == 1 && entry && entry->CellphoneShakeObject)
        if (auto shake = entry->CellphoneShakeObject->GetComponent<CellphoneShakeObject>()) shake->isOpen = true;
    if (CheckInConfig::values().IsShowLog == 1) Log::LogInfo(kTag, "debug console requested; no console in this build");
    // Without an entry the tier is Height, which ResolutionForType treats as the 1080 by 1920
    // base.
    SetResolutionForType(entry ? entry->resolutionType : ResolutionType::Height);
    engine::Application::SetRunInBackground(true);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // The content scaler, the root's design size and the stage's camera as the UI camera.
    UIManager::SetupStage();
    // The scene's UI camera: its toolkit camera component switches on and makes it the stage's.
    if (entry && entry->StageCamera) {
        // The camera component is enabled before UIManager::Init receives the camera's object.
        if (auto stageCamera = entry->StageCamera->GetComponent<ui::StageCamera>()) stageCamera->setEnabled(true);
        UIManager::Init(entry->StageCamera);
    }
    // The UI layer's deferred work (blur elections, layer refreshes) runs on the entry component.
    UiRoutines::SetHost([]() -> engine::Component* { return StartGame::instance(); });
    if (entry && entry->BaseCamera)
        CameraStaticFunction::InitBaseCamera(entry->BaseCamera);
    else
        Log::LogWarning(kTag, "no base camera to register");
    if (entry && entry->TemplateSceneNode)
        TemplateSceneManager::Instance().Init(entry->TemplateSceneNode);
    else
        Log::LogWarning(kTag, "no template scene root; template scenes not set up");
    _isFinish = true;
}

}  // namespace stalwyn
