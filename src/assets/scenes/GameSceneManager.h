#pragma once
// The scene API the scripts call. Real scenes load from the asset packages through
// ResourceLoader's id form, singly (replacing the others) or additively, and are released by
// that id; their completions raise the scripts' scene callbacks, and a single load is followed
// by a full collection (Lua, unused engine assets, managed memory) since the old scene's garbage
// is all collectable then. Questions about scenes (active scene, root node, virtual camera) ask
// TemplateSceneManager first, so template scenes answer like real ones. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"

namespace stalwyn {

/// scene name, isDone, progress (0..1), scene id.
using LuaLoadSceneCallBack = std::function<void(const std::string&, bool, float, int64_t)>;
using LoaddAdditiveSceneDone = std::function<void()>;

class GameSceneManager {
public:
    static LuaLoadSceneCallBack luaLoadSingleSceneCallBack;
    static LuaLoadSceneCallBack luaLoadAdditiveSceneCallBack;
    static LuaLoadSceneCallBack luaUnLoadAdditiveSceneCallBack;
    /// Raised after a finished additive load; the scripts set it directly.
    static LoaddAdditiveSceneDone loadAdditiveSceneDone;
    /// Runs after the scripts' callback of a finished single-scene load: the Lua host's full
    /// collection, installed from above (the client's composition root).
    static std::function<void()> afterSingleSceneLoaded;
    /// A scene load held back from activating. The engine's loads activate by themselves, so
    /// nothing sets it; StartLoadSceneOver and ResetSceneAsy act only when a caller provides one.
    static std::shared_ptr<engine::SceneLoadOperation> SceneAsy;
    static bool isOver;

    static void SetLuaLoadSingleSceneCallBack(LuaLoadSceneCallBack callback);
    static void SetLuaLoadAdditiveSceneCallBack(LuaLoadSceneCallBack callback);
    static void SetLuaUnLoadAdditiveSceneCallBack(LuaLoadSceneCallBack callback);

    /// Returns the load's scene id; the scene stays loaded until ReleaseScene of that id.
    static int64_t LoadSingleScene(const std::string& location, const std::string& sceneName);
    static int64_t LoadAdditiveScene(const std::string& location, const std::string& sceneName);
    /// Unloads the scene of the id; the unload callback follows once it is done. An id that is
    /// not held (never issued, or released already) is logged and ignored.
    static void ReleaseScene(int64_t sceneId);

    /// A template-scene name activates "MainScene". False when no such scene is loaded.
    static bool SetSceneActive(const std::string& sceneName);

    static std::optional<std::string> GetActiveSceneName();
    /// A template scene is switched as a whole; for a real scene, its "Root" root nodes. False when
    /// neither exists.
    static bool SetSceneRootSceneNodeActive(const std::string& sceneName, bool active);
    /// The template-scene instance, else the scene's first live root named "Root" (or, for
    /// "UI_Scene" only, tagged "Ground"); null and logged when there is none.
    static std::shared_ptr<engine::Node> GetSceneRootSceneNode(const std::string& sceneName);
    /// "Cameras/VirtualCamera" below the active scene's root, or null.
    static std::shared_ptr<engine::Node> GetVirtualCameraNode();
    static void StartLoadSceneOver();
    static void ResetSceneAsy();
    /// The client's shutdown: every script callback and the held-back load forgotten.
    static void Shutdown();

private:
    static int64_t Load(const std::string& location, const std::string& sceneName,
                        engine::LoadSceneMode mode);
};

}  // namespace stalwyn
