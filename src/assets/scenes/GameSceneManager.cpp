/*
 * Loads, releases and queries scenes for the scripts, keeping its state in static slots. Both load
 * methods go through Load, which hands ResourceLoader a completion and an unload handler; these
 * log failures and raise whichever callbacks are set at that moment. The queries try
 * TemplateSceneManager before the engine's scenes, because a template scene is a node inside the
 * main scene and the engine does not know it by name. SceneAsy and isOver form a separate pair
 * that loading here never touches.
 */
#include "assets/scenes/GameSceneManager.h"

#include <stdexcept>

#include "assets/package/ResourceLoader.h"
#include "assets/scenes/TemplateSceneManager.h"
#include "core/log/Log.h"
#include "platform/engine/Scene.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "GameSceneManager";

// Only logs: the handlers carry on and raise their callbacks after a failure too. Those callbacks
// receive no status, so the reason for a failure appears in the log alone.
void ReportFailedLoad(const pkg::SceneHandle& handle, const std::string& sceneName) {
    if (handle.Status() != pkg::OperationStatus::Succeed)
        Log::LogError(kTag, "scene " + sceneName + " failed to load: " + handle.LastError());
}

void OnSingleSceneLoaded(const ResourceLoader::SceneHandlePtr& handle, int64_t sceneId,
                         const std::string& sceneName) {
    ReportFailedLoad(*handle, sceneName);
    if (!GameSceneManager::luaLoadSingleSceneCallBack) return;
    GameSceneManager::luaLoadSingleSceneCallBack(sceneName, handle->IsDone(), handle->Progress(),
                                                 sceneId);
    // Runs after the script callback, so objects which that callback lets go of can be collected
    // as well.
    if (handle->IsDone() && GameSceneManager::afterSingleSceneLoaded)
        GameSceneManager::afterSingleSceneLoaded();
}

void OnAdditiveSceneLoaded(const ResourceLoader::SceneHandlePtr& handle, int64_t sceneId,
                           const std::string& sceneName) {
    ReportFailedLoad(*handle, sceneName);
    if (GameSceneManager::luaLoadAdditiveSceneCallBack)
        GameSceneManager::luaLoadAdditiveSceneCallBack(sceneName, handle->IsDone(),
                                                       handle->Progress(), sceneId);
    // Independent of the callback above: either slot may be empty without silencing the other.
    if (handle->IsDone() && GameSceneManager::loadAdditiveSceneDone)
        GameSceneManager::loadAdditiveSceneDone();
}

void OnSceneUnloaded(const std::shared_ptr<pkg::PackageOperation>& operation, int64_t sceneId,
                     const std::string& sceneName) {
    if (GameSceneManager::luaUnLoadAdditiveSceneCallBack)
        GameSceneManager::luaUnLoadAdditiveSceneCallBack(sceneName, operation->isDone(),
                                                         operation->progress(), sceneId);
}

/// Live, not on its way out, and named "Root" (or, in "UI_Scene", tagged "Ground").
bool IsSceneRoot(const std::shared_ptr<engine::Node>& node, bool acceptGround) {
    if (!engine::IsAlive(node) || node->IsDestroyPending()) return false;
    return node->name() == "Root" || (acceptGround && node->CompareTag("Ground"));
}

}  // namespace

LuaLoadSceneCallBack GameSceneManager::luaLoadSingleSceneCallBack;
LuaLoadSceneCallBack GameSceneManager::luaLoadAdditiveSceneCallBack;
LuaLoadSceneCallBack GameSceneManager::luaUnLoadAdditiveSceneCallBack;
LoaddAdditiveSceneDone GameSceneManager::loadAdditiveSceneDone;
std::function<void()> GameSceneManager::afterSingleSceneLoaded;
std::shared_ptr<engine::SceneLoadOperation> GameSceneManager::SceneAsy;
bool GameSceneManager::isOver = false;

// Each slot holds one callback, so setting replaces the previous one. An empty function clears it,
// as the handlers test the slot before calling.
void GameSceneManager::SetLuaLoadSingleSceneCallBack(LuaLoadSceneCallBack callback) {
    luaLoadSingleSceneCallBack = std::move(callback);
}
void GameSceneManager::SetLuaLoadAdditiveSceneCallBack(LuaLoadSceneCallBack callback) {
    luaLoadAdditiveSceneCallBack = std::move(callback);
}
void GameSceneManager::SetLuaUnLoadAdditiveSceneCallBack(LuaLoadSceneCallBack callback) {
    luaUnLoadAdditiveSceneCallBack = std::move(callback);
}

int64_t GameSceneManager::Load(const std::string& location, const std::string& sceneName,
                               engine::LoadSceneMode mode) {
    const bool single = mode == engine::LoadSceneMode::Single;
    // The unload handler is supplied here, at load time, which is why ReleaseScene needs nothing
    // but the id. Only the single flag is captured; the callbacks are looked up when the load
    // completes, so one set in the meantime is still raised.
    return ResourceLoader::LoadSceneAsync(
        location, sceneName,
        [single](ResourceLoader::SceneHandlePtr handle, int64_t sceneId, const std::string&,
                 const std::string& name, engine::LoadSceneMode) {
            if (single)
                OnSingleSceneLoaded(handle, sceneId, name);
            else
                OnAdditiveSceneLoaded(handle, sceneId, name);
        },
        [](std::shared_ptr<pkg::PackageOperation> operation, int64_t sceneId, const std::string&,
           const std::string& name) { OnSceneUnloaded(operation, sceneId, name); },
        mode);
}

int64_t GameSceneManager::LoadSingleScene(const std::string& location,
                                          const std::string& sceneName) {
    return Load(location, sceneName, engine::LoadSceneMode::Single);
}

int64_t GameSceneManager::LoadAdditiveScene(const std::string& location,
                                            const std::string& sceneName) {
    return Load(location, sceneName, engine::LoadSceneMode::Additive);
}

void GameSceneManager::ReleaseScene(int64_t sceneId) {
    try {
        // Only the unknown-id exception is caught below; others reach the caller.
        ResourceLoader::UnLoadSceneAsync(sceneId);
    } catch (const std::out_of_range&) {
        // A second release of the same id must not take the caller down; the handle went with
        // the first one.
        Log::LogError(kTag, "ReleaseScene: scene id " + std::to_string(sceneId) + " is not held");
    }
}

bool GameSceneManager::SetSceneActive(const std::string& sceneName) {
    // The engine can activate only real scenes, so a template's name is swapped for that of the
    // scene hosting it.
    const std::string name = TemplateSceneManager::Instance().GetTemplateSceneNode(sceneName)
                                 ? std::string(TemplateSceneManager::MainSceneName)
                                 : sceneName;
    engine::Scene* scene = engine::SceneManager::GetSceneByName(name);
    if (scene == nullptr) return false;
    engine::SceneManager::SetActiveScene(scene);
    return true;
}

// While a template scene is showing this gives the hosting scene's name, not the template's.
std::optional<std::string> GameSceneManager::GetActiveSceneName() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr) return std::nullopt;
    return scene->name();
}

bool GameSceneManager::SetSceneRootSceneNodeActive(const std::string& sceneName, bool active) {
    if (TemplateSceneManager::Instance().SetTemplateSceneRootActive(sceneName, active)) return true;
    engine::Scene* scene = engine::SceneManager::GetSceneByName(sceneName);
    if (scene == nullptr) return false;
    // A copy: switching a root can run scene code that adds or removes roots.
    const auto roots = scene->rootNodes();
    // Switches every matching root, not just the first. The result is true even if none matched,
    // since it only tells that the scene exists; "Ground" roots are left alone here.
    for (const auto& root : roots)
        if (IsSceneRoot(root, false)) root->SetActive(active);
    return true;
}

std::shared_ptr<engine::Node> GameSceneManager::GetSceneRootSceneNode(
    const std::string& sceneName) {
    if (auto node = TemplateSceneManager::Instance().GetTemplateSceneNode(sceneName)) return node;
    engine::Scene* scene = engine::SceneManager::GetSceneByName(sceneName);
    if (scene == nullptr) {
        Log::LogError(kTag, "scene not found" + sceneName);
        return nullptr;
    }
    const bool acceptGround = sceneName == "UI_Scene";
    // The first match in root order wins: in "UI_Scene", a "Ground" root listed ahead of "Root" is
    // the one returned.
    for (const auto& root : scene->rootNodes())
        if (IsSceneRoot(root, acceptGround)) return root;
    Log::LogError(kTag, "scene " + sceneName + " not found 'Root'");
    return nullptr;
}

std::shared_ptr<engine::Node> GameSceneManager::GetVirtualCameraNode() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active == nullptr) return nullptr;
    const std::string name = active->name();
    // In the main scene the camera belongs to the current template scene, so its root is used; any
    // other active scene is searched by name, which logs when no root is found.
    std::shared_ptr<engine::Node> root =
        name == TemplateSceneManager::MainSceneName
            ? TemplateSceneManager::Instance().GetCurrentTemplateSceneRoot()
            : GetSceneRootSceneNode(name);
    // Covers both branches, as there may be no current root in either case.
    if (!engine::IsAlive(root)) return nullptr;
    auto camera = root->Find("Cameras/VirtualCamera");
    return engine::IsAlive(camera) ? camera : nullptr;
}

void GameSceneManager::StartLoadSceneOver() {
    // Without a held load there is nothing to finish, so the flag is not raised.
    if (!SceneAsy) return;
    isOver = true;
}

// A load or unload that completes after this finds the script slots empty and raises no script
// callback.
void GameSceneManager::Shutdown() {
    luaLoadSingleSceneCallBack = nullptr;
    luaLoadAdditiveSceneCallBack = nullptr;
    luaUnLoadAdditiveSceneCallBack = nullptr;
    loadAdditiveSceneDone = nullptr;
    SceneAsy.reset();
    isOver = false;
}

void GameSceneManager::ResetSceneAsy() {
    if (!SceneAsy) return;
    // The operation and its flag are cleared together, so a later held load does not start out
    // marked as over.
    SceneAsy.reset();
    isOver = false;
}

}  // namespace stalwyn
