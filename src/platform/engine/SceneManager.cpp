/*
 * Keeps the engine's scene list and decides which scene is active, which is where new parentless
 * nodes go. Loading fills a new scene through the installed source and, in Single mode, destroys
 * the others only once that has succeeded. Asynchronous loads are queued and later run through the
 * same synchronous path by ProcessPendingLoads. One kept scene, created on demand, holds nodes
 * that survive Single loads; it stays out of counts and lookups and can't be made active or
 * unloaded here.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/EngineState.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace stalwyn::engine {

namespace {
SceneSource& Source() {
    // Built on first use; until SetSceneSource installs something callable, LoadScene reports an
    // error and returns null.
    static SceneSource source;
    return source;
}
Engine::State& S() { return Engine::Get().state(); }

}  // namespace

Scene* SceneManager::AddScene(Engine::State& s, const std::string& name, const std::string& path) {
    s.scenes.push_back(std::make_unique<Scene>(s.nextSceneHandle++, name, path));
    return s.scenes.back().get();
}

void SceneManager::DestroyScene(Engine::State& s, Scene* scene) {
    // Take the roots out first: each destroyed root would otherwise search and shift the whole
    // list, which makes unloading a large scene quadratic.
    auto roots = std::move(scene->roots_);
    scene->roots_.clear();
    for (auto& root : roots) Object::DestroyImmediate(root);
    scene->loaded_ = false;
    // Callers pick the replacement: UnloadScene takes the first remaining scene, a Single load its
    // new one.
    if (s.activeScene == scene) s.activeScene = nullptr;
    std::erase_if(s.scenes, [scene](const std::unique_ptr<Scene>& p) { return p.get() == scene; });
}

void SceneManager::EnsureDefaultScene(Engine::State& s) {
    if (s.activeScene == nullptr) s.activeScene = AddScene(s, "Untitled", "");
}

void SceneManager::SetSceneSource(SceneSource source) { Source() = std::move(source); }

Scene* SceneManager::GetActiveScene() { return S().activeScene; }

bool SceneManager::SetActiveScene(Scene* scene) {
    auto& s = S();
    if (scene == nullptr || scene == s.keptScene) return false;
    // The pointer is only compared with the loaded scenes, not dereferenced, so one that isn't in
    // the list just returns false.
    for (auto& p : s.scenes)
        if (p.get() == scene) {
            s.activeScene = scene;
            return true;
        }
    return false;
}

int SceneManager::sceneCount() {
    auto& s = S();
    return static_cast<int>(s.scenes.size()) - (s.keptScene ? 1 : 0);
}

Scene* SceneManager::GetSceneAt(int index) {
    int i = 0;
    for (auto& p : S().scenes) {
        // The kept scene takes no index: with scenes A, kept, B, index 1 returns B. A negative or
        // too large index ends in nullptr.
        if (p.get() == S().keptScene) continue;
        if (i++ == index) return p.get();
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& p : S().scenes)
        if (p->name() == name && p.get() != S().keptScene) return p.get();
    return nullptr;
}

Scene* SceneManager::CreateScene(const std::string& name) { return AddScene(S(), name, ""); }

Scene* SceneManager::KeptScene() {
    auto& s = S();
    if (s.keptScene == nullptr) s.keptScene = AddScene(s, "DontDestroyOnLoad", "");
    return s.keptScene;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto& s = S();
    if (!Source()) {
        ReportError("Scene '" + name + "' couldn't be loaded: no content is installed");
        return nullptr;
    }
    // Fill a scene that nothing can see yet; only a complete fill replaces what is loaded.
    auto fresh = std::make_unique<Scene>(s.nextSceneHandle++, name, name);
    Scene* scene = fresh.get();
    s.scenes.push_back(std::move(fresh));
    Scene* previousActive = s.activeScene;
    s.activeScene = scene;  // nodes created while filling land here
    std::string error;
    bool ok = false;
    try {
        ok = Source()(name, *scene, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!ok) {
        // Restored before the partial scene is torn down, so nodes created by destroy callbacks
        // don't land in the scene being removed.
        s.activeScene = previousActive;
        DestroyScene(s, scene);
        ReportError("Scene '" + name + "' couldn't be loaded: " + error);
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        // Collected first because DestroyScene erases from the list this loop walks.
        std::vector<Scene*> old;
        for (auto& p : s.scenes)
            if (p.get() != scene && p.get() != s.keptScene) old.push_back(p.get());
        for (Scene* o : old) DestroyScene(s, o);
        // Set again, since the fill or the destroy callbacks may have changed the active scene.
        s.activeScene = scene;
        Time::MarkLevelLoaded();
    } else {
        // An additive load leaves the active scene as it was; the new one becomes active only if
        // there was none.
        s.activeScene = previousActive ? previousActive : scene;
    }
    // Iterates a copy so that callbacks can add or remove subscriptions. One removed during this
    // loop is still called this time.
    auto callbacks = s.sceneLoaded;
    for (auto& [id, cb] : callbacks) {
        try {
            cb(scene, static_cast<int>(mode));
        } catch (const std::exception& e) {
            ReportException(e);
        }
    }
    return scene;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>(name, mode);
    S().pendingLoads.push_back(op);
    return op;
}

void SceneManager::ProcessPendingLoads() {
    auto& s = S();
    if (s.pendingLoads.empty()) return;
    // The queue is emptied before loading, so a load requested by a callback during this pass
    // waits for the next call.
    auto loads = std::move(s.pendingLoads);
    s.pendingLoads.clear();
    for (auto& op : loads) {
        op->scene_ = LoadScene(op->name_, op->mode_);
        if (!op->scene_) op->error_ = "scene '" + op->name_ + "' couldn't be loaded";
        // Failed loads complete too, with a null scene and an error text, so waiting code isn't
        // left hanging.
        op->Complete();
    }
}

bool SceneManager::UnloadScene(Scene* scene) {
    auto& s = S();
    // The count leaves out the kept scene, so the last ordinary scene can't be unloaded this way.
    if (scene == nullptr || scene == s.keptScene || sceneCount() <= 1) return false;
    bool found = std::any_of(s.scenes.begin(), s.scenes.end(), [scene](auto& p) { return p.get() == scene; });
    if (!found) return false;
    DestroyScene(s, scene);
    if (s.activeScene == nullptr) s.activeScene = GetSceneAt(0);
    return true;
}

void SceneManager::MoveNodeToScene(const std::shared_ptr<Node>& node, Scene* scene) {
    if (!IsAlive(node) || scene == nullptr || node->scene_ == scene) return;
    // Detaching first makes the node a root with its world pose kept; the steps below then only
    // move it between root lists.
    if (node->parent_) node->SetParent(nullptr, true);
    // Between removal from the old list and insertion into the new one, no scene owns the node;
    // this reference keeps it alive.
    auto keep = node;
    node->RemoveFromOwner();
    node->SetSceneRecursive(scene);
    scene->roots_.push_back(keep);
}

void SceneManager::DontDestroyOnLoad(const std::shared_ptr<Node>& node) {
    if (!IsAlive(node)) return;
    // Moves the whole tree: passing a child takes its root and all siblings along.
    MoveNodeToScene(node->root()->shared(), KeptScene());
}

uint64_t SceneManager::AddSceneLoaded(std::function<void(Scene*, LoadSceneMode)> callback) {
    auto& s = S();
    const uint64_t id = s.nextSceneLoadedId++;
    // The list stores callbacks taking the mode as an int, so this wrapper casts it back.
    s.sceneLoaded.emplace_back(id, [cb = std::move(callback)](Scene* sc, int m) { cb(sc, static_cast<LoadSceneMode>(m)); });
    return id;
}

bool SceneManager::HasSceneLoaded(uint64_t id) {
    for (const auto& entry : S().sceneLoaded)
        if (entry.first == id) return true;
    return false;
}

void SceneManager::RemoveSceneLoaded(uint64_t id) {
    std::erase_if(S().sceneLoaded, [id](auto& p) { return p.first == id; });
}

}  // namespace stalwyn::engine
