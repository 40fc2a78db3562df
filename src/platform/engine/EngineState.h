#pragma once
// Private state of the engine, shared by the engine's own translation units.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/ComponentStorage.h"
#include "platform/engine/Engine.h"

namespace stalwyn::engine {

class Scene;
class SceneLoadOperation;

struct Engine::State {
    // Clocks.
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float stepSeconds = 0.0f;  // the length of the frame Step runs
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    int64_t frameCount = 0;
    bool realClock = false;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    double levelLoadedAt = 0.0;  // scaled time of the last single-mode scene load

    // The stock textures (white, black, linear grey), made on first use.
    std::shared_ptr<Object> stockTextures[3];

    // Components between OnEnable and OnDisable, in enable order; removed slots are null until
    // the next compaction so a pass can iterate while components come and go.
    std::vector<Component*> enabled;
    // Whether each slot's component has started, kept beside the list so a pass reads one
    // contiguous array instead of a flag inside every component.
    std::vector<uint8_t> enabledStarted;
    bool enabledDirty = false;
    int iterating = 0;
    std::vector<std::shared_ptr<Component>> pendingStarts;
    // The components' storage, one slab per type (see ComponentStorage).
    std::unordered_map<std::type_index, std::shared_ptr<ComponentSlab>> componentSlabs;

    struct Running {
        Routine::Handle handle;
        std::weak_ptr<Object> owner;
        const Component* ownerRaw = nullptr;
        uint64_t id = 0;
        bool executing = false;
        bool cancelled = false;
    };
    std::vector<Running> routines;
    uint64_t nextRoutineId = 1;

    struct PendingDestroy {
        std::shared_ptr<Object> object;
        double due = 0.0;  // scaled time
    };
    std::vector<PendingDestroy> destroys;

    // One-shot work deferred to a phase, in the order it was deferred.
    struct Deferred {
        FramePhase phase;
        std::function<void()> work;
    };
    std::vector<Deferred> deferred;

    // Unused-asset passes (see Resources).
    std::vector<std::pair<uint64_t, std::function<void()>>> sweepers;
    uint64_t nextSweeperId = 1;
    std::shared_ptr<CompletionSource<bool>> pendingUnload;
    int64_t unloadPasses = 0;

    // Collector stand-in (see GC).
    std::vector<std::pair<uint64_t, std::function<void()>>> collectors;
    uint64_t nextCollectorId = 1;
    std::vector<std::function<void()>> finalizers;
    int64_t collections = 0;

    // Scenes (see SceneManager).
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* keptScene = nullptr;  // nodes kept across loads
    int nextSceneHandle = 1;
    std::vector<std::shared_ptr<SceneLoadOperation>> pendingLoads;
    std::vector<std::pair<uint64_t, std::function<void(Scene*, int)>>> sceneLoaded;
    uint64_t nextSceneLoadedId = 1;
};

/// Reports an exception thrown by game code on the engine console and carries on.
void ReportException(const std::exception& e);
void ReportError(const std::string& message);

}  // namespace stalwyn::engine
