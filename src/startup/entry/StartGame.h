#pragma once
// The entry component: the one component the client starts from and its heartbeat afterwards.
//
// At creation it runs the start-up routine (tracking settings, the first milestone, the single
// instance rule, the application logger, the nodes kept across scene loads, the eight-state
// start-up sequence). Once initialised, every frame: the start-up sequence, the network pump,
// the scripts' update with the unscaled frame time, then the actions queued for the main thread;
// late in the frame: the scripts' late update, then the input forwarder.
//
// An exception out of a state, a script callback or a queued action is caught at the frame
// boundary and logged; it never ends the process.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/fsm/SimpleFsm.h"
#include "platform/engine/Component.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Routine.h"

namespace stalwyn::engine {
class Camera;
class Node;
}  // namespace stalwyn::engine

namespace stalwyn {

class UpdateDialog;

enum class ResolutionType : int32_t { Height = 0, Middle = 1, Low = 2 };

class StartGame final : public engine::Component {
public:
    /// Main-thread actions that run in one frame at most.
    static constexpr size_t kMaxActionsPerFrame = 10000;
    using Action = std::function<void()>;
    /// Told the name of each start-up state as it is entered.
    using StateObserver = std::function<void(const std::string& stateName)>;

    StartGame();
    ~StartGame() override;

    /// The living entry component, or nullptr.
    static StartGame* instance() { return s_instance; }
    static bool isInitialized() { return s_isInitialized; }

    // Persistent nodes, set by the first scene (the component never creates them).
    std::shared_ptr<engine::Node> SoundObject;
    std::shared_ptr<engine::Node> StageCamera;
    std::shared_ptr<engine::Camera> BaseCamera;
    std::shared_ptr<engine::Node> CellphoneShakeObject;
    std::shared_ptr<engine::Node> CharacterEyeBlinkManager;
    std::shared_ptr<engine::Node> ScreenOrientationObject;
    std::shared_ptr<engine::Node> GyroObject;
    std::shared_ptr<engine::Node> SdkMessageReceiver;
    std::shared_ptr<engine::Node> EngineVideoNode;
    std::shared_ptr<engine::Node> TemplateSceneNode;
    ResolutionType resolutionType = ResolutionType::Height;

    ResolutionType GetResolutionType() const { return resolutionType; }
    void SetIsEditorUnPaused(bool value) { isEditUnPaused = value; }
    const std::shared_ptr<UpdateDialog>& LogicUpdateDialog() const { return logicUpdateDialog; }
    void SetLogicUpdateDialog(std::shared_ptr<UpdateDialog> dialog) { logicUpdateDialog = std::move(dialog); }

    /// Queues an action for the main thread; any thread. A null action is refused with
    /// std::invalid_argument.
    void RunOnMainThread(Action action);
    /// Queues onto the living entry component's queue; false when none lives.
    static bool Post(Action action);

    /// Closes the start-up update dialog when one is open.
    void DestoryAll();
    void ReceiveSdkMessage(const std::string& message);
    /// The full desktop input poll; the per-frame order does not call it.
    void UpdateInputManager();
    void UpdateEditorPause(float& unscaledDeltaTime);

    /// The application is quitting: the scripts hear it first, then every quit listener in the
    /// order added (network clients close their sessions, the pre-load trace writes "End").
    void NotifyApplicationQuit();
    using QuitListenerId = uint64_t;
    QuitListenerId AddQuitListener(Action listener);
    void RemoveQuitListener(QuitListenerId id);

    /// The start-up sequence; nullptr until the start-up routine has built it.
    SimpleFsm* simpleFsm() const { return _simpleFsm.get(); }
    /// Whether the start-up sequence has run through its last state.
    bool StartupFinished() const { return _simpleFsm && _simpleFsm->IsFinish(); }
    /// Why the start-up cannot go on at the moment (its current state's failure), or "".
    std::string StartupFailure() const;

    static void SetStateObserver(StateObserver observer);
    /// Called by each start-up state as it is entered.
    static void NotifyStateEntered(const std::string& stateName);


    /// Builds the eight start-up states into `fsm`, in their order. Tests build their own.
    using SequenceBuilder = std::function<void(SimpleFsm& fsm)>;
    static void SetSequenceBuilder(SequenceBuilder builder);
    static void AddStartupStates(SimpleFsm& fsm);

    /// Forgets observers, hooks and the builder (tests and the host's shutdown).
    static void ResetHooks();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine StartupRoutine();
    /// Runs queued actions until the queue is empty, actions queued meanwhile (by an action or
    /// another thread) included; a throwing action ends the frame's drain (the console has the
    /// error) and the rest run next frame. At most kMaxActionsPerFrame run in one frame, so a
    /// self-requeuing action cannot hold the frame; reaching the bound is logged.
    void DrainActions();
    void KeepAcrossLoads();

    static inline StartGame* s_instance = nullptr;
    static inline bool s_isInitialized = false;

    std::unique_ptr<SimpleFsm> _simpleFsm;
    std::shared_ptr<engine::MainThreadQueue> actionQueue;
    std::shared_ptr<UpdateDialog> logicUpdateDialog;
    bool isEditUnPaused = false;

    std::vector<std::pair<QuitListenerId, Action>> quitListeners_;
    QuitListenerId nextQuitListener_ = 1;
};

}  // namespace stalwyn
