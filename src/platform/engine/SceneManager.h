#pragma once
// Scene loading and lookup. Content is not known here: the content layer installs a scene source
// that fills a fresh scene from a content file; a failed fill leaves every loaded scene untouched.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Engine.h"

namespace stalwyn::engine {

class Node;
class Scene;

enum class LoadSceneMode { Single = 0, Additive = 1 };

/// Fills `scene` with the content of the scene `name`; on failure returns false with `error` set
/// and leaves nothing behind in `scene`.
using SceneSource = std::function<bool(const std::string& name, Scene& scene, std::string& error)>;

class SceneLoadOperation final : public AsyncOperation {
public:
    SceneLoadOperation(std::string name, LoadSceneMode mode) : name_(std::move(name)), mode_(mode) {}
    const std::string& sceneName() const { return name_; }
    LoadSceneMode mode() const { return mode_; }
    /// The loaded scene once done, or nullptr when the load failed.
    Scene* scene() const { return scene_; }
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    std::string name_;
    LoadSceneMode mode_;
    Scene* scene_ = nullptr;
    std::string error_;
};

class SceneManager {
public:
    static void SetSceneSource(SceneSource source);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(const std::string& name);
    /// An empty scene added beside the loaded ones.
    static Scene* CreateScene(const std::string& name);

    /// Loads now. Single unloads every other scene (except the nodes kept across loads) and makes
    /// the new scene active. Returns nullptr (and logs) when the content cannot be loaded.
    static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads at the start of the next frame.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                              LoadSceneMode mode = LoadSceneMode::Single);
    /// Destroys the scene's nodes and removes it. The last loaded scene cannot be unloaded.
    static bool UnloadScene(Scene* scene);

    static void MoveNodeToScene(const std::shared_ptr<Node>& node, Scene* scene);
    /// Keeps the node's root across single loads.
    static void DontDestroyOnLoad(const std::shared_ptr<Node>& node);
    /// The scene holding the nodes kept across loads (created on first use).
    static Scene* KeptScene();

    /// Called after every scene load (scene, mode).
    static uint64_t AddSceneLoaded(std::function<void(Scene*, LoadSceneMode)> callback);
    static void RemoveSceneLoaded(uint64_t id);
    /// Whether a scene-loaded callback of that id is registered (an engine reset drops them all).
    static bool HasSceneLoaded(uint64_t id);

    // --- engine use ----------------------------------------------------------------------------
    static void EnsureDefaultScene(Engine::State& state);
    static void ProcessPendingLoads();

private:
    static Scene* AddScene(Engine::State& s, const std::string& name, const std::string& path);
    static void DestroyScene(Engine::State& s, Scene* scene);
};

}  // namespace stalwyn::engine
