/*
 * Drives the client from one component: a start-up routine makes it the current instance,
 * publishes its action queue and builds the state sequence, and the frame callbacks then advance
 * that sequence, the network, the scripts and the queued actions. The callbacks do nothing until
 * the routine has set the initialised flag, nor on an instance that has been replaced. The static
 * Post reaches the queue through a weak pointer behind a mutex, without touching the component.
 * The sequence, the network and the scripts are guarded one by one, so an exception in one leaves
 * the next to run.
 */
#include "startup/entry/StartGame.h"
#include "startup/entry/StartupState.h"

#include <algorithm>
#include <stdexcept>

#include "assets/pools/SceneNodePoolManager.h"
#include "core/log/Log.h"
#include "core/log/TextLoggerUseByteBuffer.h"
#include "lua/LuaManager.h"
#include "lua/LuaStaticFunctions.h"
#include "lua/libs/input/InputManager.h"
#include "lua/libs/physics/PhsicScript.h"
#include "lua/libs/video/EngineVideoController.h"
#include "net/NetManager.h"
#include "patching/update/UpdateManagerInGame.h"
#include "platform/device/Application.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "startup/MilestoneReport.h"
#include "startup/entry/UpdateDialog.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "StartGame";

// The queue other threads post to, reachable without touching the component itself.
std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}
std::weak_ptr<engine::MainThreadQueue>& LivingQueue() {
    static std::weak_ptr<engine::MainThreadQueue> queue;
    return queue;
}

struct Hooks {
    StartGame::StateObserver stateObserver;
    StartGame::SequenceBuilder sequenceBuilder;
};
Hooks& TheHooks() {
    static Hooks hooks;
    return hooks;
}

/// Runs one part of the frame; what it throws goes to the engine console as an exception (with
/// a script error's traceback) and the frame goes on.
template <class F>
void Guarded(const char* what, F&& part) {
    try {
        part();
    } catch (const std::exception& e) {
        engine::Console::LogException(e);
    } catch (...) {
        engine::Console::Write(engine::LogType::Exception, std::string(what) + " failed with an unknown exception");
    }
}

}  // namespace

StartGame::StartGame() : Component("StartGame"), actionQueue(std::make_shared<engine::MainThreadQueue>()) {}

// Only the current instance clears the shared state; a replaced one that dies later must not
// switch off its successor.
StartGame::~StartGame() {
    if (s_instance == this) {
        s_instance = nullptr;
        s_isInitialized = false;
    }
}

void StartGame::Awake() { StartCoroutine(StartupRoutine()); }

engine::Routine StartGame::StartupRoutine() {
    // Until this wait is over, instance() does not return this component and its Update does
    // nothing.
    co_await NetManager::LoadTrackConfigAsync();
    MilestoneReport::Report(TrackingType::Health, FunnelEvent::HealthyGamingNotice, "health_notice");
    if (s_instance && s_instance != this) {
        if (auto old = s_instance->nodeShared()) engine::Object::Destroy(old);
        s_instance = nullptr;
    }
    s_instance = this;
    {
        // Published after the older instance has been told to go, so that its OnDestroy, if it
        // runs at once, cannot clear the new entry.
        std::lock_guard lock(QueueMutex());
        LivingQueue() = actionQueue;
    }
    // Looks the component up at call time instead of capturing this, so the callback stays usable
    // after this component is gone.
    LuaStaticFunctions::destroySplash = [] {
        if (StartGame* entry = instance()) entry->DestoryAll();
    };
    Log::OpenLogger<TextLoggerUseByteBuffer>();
    KeepAcrossLoads();
    // Script-driven physics stepping lives on the entry node; it stays idle until the scripts
    // switch it on.
    if (auto self = nodeShared(); self && !self->GetComponent<PhsicScript>()) self->AddComponent<PhsicScript>();
    // The scripts reach the video controller on the video node through the video library.
    EngineVideoStaticFuncs::SetVideoNodeSource([] {
        StartGame* entry = StartGame::instance();
        return entry ? entry->EngineVideoNode : nullptr;
    });

    _simpleFsm = std::make_unique<SimpleFsm>();
    if (TheHooks().sequenceBuilder)
        TheHooks().sequenceBuilder(*_simpleFsm);
    else
        AddStartupStates(*_simpleFsm);
    Guarded("entering the first start-up state", [&] { _simpleFsm->Start(); });
    // Reached even if entering the first state threw, since that is caught above; from here on
    // Update advances the sequence.
    s_isInitialized = true;
    co_await engine::NextFrame{};
}

// Nodes the scene left unset are skipped; the base camera is a component, so the node it sits on
// is kept.
void StartGame::KeepAcrossLoads() {
    auto keep = [](const std::shared_ptr<engine::Node>& node) {
        if (node) engine::SceneManager::DontDestroyOnLoad(node);
    };
    keep(nodeShared());
    keep(SoundObject);
    keep(StageCamera);
    if (BaseCamera) keep(BaseCamera->nodeShared());
    keep(CellphoneShakeObject);
    keep(CharacterEyeBlinkManager);
    keep(ScreenOrientationObject);
    keep(GyroObject);
    keep(SceneNodePoolManager::GetRoot());
    keep(SdkMessageReceiver);
    keep(EngineVideoNode);
    keep(TemplateSceneNode);
}

void StartGame::Update() {
    if (!s_isInitialized || s_instance != this) return;
    if (_simpleFsm) Guarded("the start-up sequence", [&] { _simpleFsm->Update(); });
    const float unscaled = engine::Time::unscaledDeltaTime();
    Guarded("NetManager.Update", [] { NetManager::Update(); });
    // Content updates the scripts started in game advance with the frame.
    Guarded("UpdateManagerInGame.Update", [] { UpdateManagerInGame::Update(); });
    Guarded("LuaManager.OnUpdate", [unscaled] { LuaManager::OnUpdate(unscaled); });
    DrainActions();
}

void StartGame::LateUpdate() {
    if (!s_isInitialized || s_instance != this) return;
    Guarded("LuaManager.OnLateUpdate", [] { LuaManager::OnLateUpdate(); });
    Guarded("InputManager.OnLateUpdate", [] { InputManager::OnLateUpdate(); });
}

void StartGame::DrainActions() {
    // With exactly 10000 actions queued, all run and nothing is logged; the warning needs both a
    // full batch and a remainder.
    if (actionQueue->Drain(kMaxActionsPerFrame) == kMaxActionsPerFrame && actionQueue->Count() > 0)
        engine::Console::LogWarning("main-thread actions: " + std::to_string(kMaxActionsPerFrame) +
                                    " ran this frame; the rest run next frame");
}

void StartGame::OnDestroy() {
    // After a replacement the published queue belongs to the successor, so the old instance must
    // leave it alone.
    if (s_instance != this) return;
    EngineVideoStaticFuncs::SetVideoNodeSource(nullptr);
    std::lock_guard lock(QueueMutex());
    LivingQueue().reset();
}

void StartGame::RunOnMainThread(Action action) {
    if (!action) throw std::invalid_argument("StartGame.RunOnMainThread: action is null");
    actionQueue->Post(std::move(action));
}

bool StartGame::Post(Action action) {
    if (!action) throw std::invalid_argument("StartGame.RunOnMainThread: action is null");
    std::shared_ptr<engine::MainThreadQueue> queue;
    {
        std::lock_guard lock(QueueMutex());
        // The strong reference keeps the queue alive through the post even if the component dies
        // meanwhile; the mutex guards the shared slot only and is released before posting.
        queue = LivingQueue().lock();
    }
    if (!queue) return false;
    queue->Post(std::move(action));
    return true;
}

void StartGame::DestoryAll() {
    if (!logicUpdateDialog) return;
    // The member is emptied before the dialog is destroyed, so a nested call returns at once,
    // while the local pointer keeps the dialog alive until the call ends.
    auto dialog = std::move(logicUpdateDialog);
    logicUpdateDialog.reset();
    dialog->Destory();
}

void StartGame::ReceiveSdkMessage(const std::string&) {}

void StartGame::UpdateEditorPause(float& unscaledDeltaTime) {
    if (!isEditUnPaused) return;
    isEditUnPaused = false;
    const float scale = engine::Time::timeScale();
    // Undoes the time scale: a scaled delta of 0.02 at scale 2 gives 0.01. At scale 0 there is
    // nothing to divide by, so the result is 0.
    unscaledDeltaTime = scale == 0.0f ? 0.0f : engine::Time::deltaTime() / scale;
}

void StartGame::NotifyApplicationQuit() {
    Guarded("LuaManager.OnApplicationQuit", [] { LuaManager::OnApplicationQuit(); });
    // A listener may remove itself (or another) while it runs.
    const auto listeners = quitListeners_;
    // Because the pass runs over a copy, a listener removed during it still runs this once, and
    // one added during it is not called.
    for (const auto& [id, listener] : listeners) Guarded("a quit listener", listener);
    // Then everything below that subscribed to the application's notification.
    engine::Application::NotifyQuitting();
}

StartGame::QuitListenerId StartGame::AddQuitListener(Action listener) {
    if (!listener) throw std::invalid_argument("StartGame.AddQuitListener: listener is null");
    // Numbers start at 1 and count upwards, so removing a listener that is already gone matches
    // nothing.
    const QuitListenerId id = nextQuitListener_++;
    quitListeners_.emplace_back(id, std::move(listener));
    return id;
}

void StartGame::RemoveQuitListener(QuitListenerId id) {
    std::erase_if(quitListeners_, [id](const auto& entry) { return entry.first == id; });
}

void StartGame::SetStateObserver(StateObserver observer) { TheHooks().stateObserver = std::move(observer); }

void StartGame::NotifyStateEntered(const std::string& stateName) {
    Log::LogInfo(kTag, "start-up state " + stateName);
    if (TheHooks().stateObserver) TheHooks().stateObserver(stateName);
}

void StartGame::UpdateInputManager() { InputManager::OnUpdate(); }
void StartGame::SetSequenceBuilder(SequenceBuilder builder) { TheHooks().sequenceBuilder = std::move(builder); }
void StartGame::ResetHooks() { TheHooks() = Hooks{}; }

std::string StartGame::StartupFailure() const {
    if (!_simpleFsm || _simpleFsm->IsFinish()) return {};
    // A state that is not a StartupState, which a custom builder may add, fails the cast and
    // counts as having no failure.
    const auto* state = dynamic_cast<const StartupState*>(_simpleFsm->CurrentState());
    return state ? state->FailureReason() : std::string();
}

}  // namespace stalwyn
