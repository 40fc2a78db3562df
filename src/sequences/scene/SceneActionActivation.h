#pragma once
// Shows or hides its node when played and, with a restore delay, puts the node's own active flag
// back after that many real seconds. The delayed restore runs on the owning controller, so hiding
// the action's own node does not end it; without a controller it runs on the action itself and is
// only scheduled while the action is active and enabled.
#include <memory>
#include <string>

#include "platform/engine/Routine.h"
#include "sequences/scene/SceneActionBehaviour.h"

namespace stalwyn {

enum class SceneActionActivePlayMode { Show = 0, Hide = 1 };

class SceneActionActivation : public SceneActionBehaviour {
public:
    SceneActionActivation() : SceneActionBehaviour("SceneActionActivation") {}

    SceneActionActivePlayMode playMode = SceneActionActivePlayMode::Show;
    float restoreDelay = 0.0f;

    std::string FunctionDescription() const override {
        return "播放时按配置显示或隐藏当前物体，可在指定秒数后恢复播放前状态。";
    }
    void Init() override;
    void Play() override;
    void Stop() override;

protected:
    void OnDestroy() override;

private:
    static engine::Routine RestoreAfterDelay(std::weak_ptr<SceneActionActivation> self, float seconds);
    void StopRestoreRoutine();
    void Restore();

    bool _originalActive = false;
    bool _isInit = false;
    engine::RoutineHandle _restoreRoutine{};
    // The component the running routine is hosted on.
    std::weak_ptr<engine::Component> _routineHost;
};

void RegisterSceneActionActivationType();

}  // namespace stalwyn
