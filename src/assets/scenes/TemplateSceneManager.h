#pragma once
// Template scenes: scenes shipped as templates, instanced into the one real scene "MainScene" at
// the origin, registered by scene name in the TemplateSceneRoot, and switched on and off instead
// of being loaded and unloaded. Main thread only.
#include <memory>
#include <string>

#include "assets/templates/TemplateAssetHandler.h"
#include "assets/templates/TemplateLoader.h"
#include "assets/scenes/TemplateSceneRoot.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace stalwyn {

class TemplateSceneManager {
public:
    static constexpr const char* MainSceneName = "MainScene";

    /// Created on first use; lives for the run.
    static TemplateSceneManager& Instance();
    /// The client's shutdown: the manager forgets its root and main scene (as newly made).
    static void Shutdown();

    /// Takes the node's TemplateSceneRoot; a missing node is logged and changes nothing.
    void Init(const std::shared_ptr<engine::Node>& componentRootNode);
    /// The loaded scene named MainSceneName receives the instances from now on.
    void InitMainScene();

    /// Starts instancing the template at `location` as the scene `sceneName`; null (logged) for
    /// an empty location. Each load advances the scene counter.
    std::shared_ptr<TemplateAssetHandler> LoadTemplateSceneAsync(
        const std::string& sceneName, const std::string& location,
        TemplateLoader::LoadCallBack callback);
    /// Destroys the scene's instance (and any it displaced) and forgets the name.
    void UnloadTemplateScene(const std::string& sceneName);
    /// The name now means `node`. An older instance stays in the scene but is no longer reachable
    /// by name; it is logged and kept for the name's unload.
    void BindSceneMapInfo(const std::string& sceneName, const std::shared_ptr<engine::Node>& node);
    /// The current instance for "MainScene" (when there is one), else the name's instance; null
    /// without a root component or an instance.
    std::shared_ptr<engine::Node> GetTemplateSceneNode(const std::string& sceneName) const;
    /// False without a root component or an instance of the name. Switching on re-applies the
    /// instance's baked lighting and makes it current; switching off keeps the current one.
    bool SetTemplateSceneRootActive(const std::string& sceneName, bool active);
    /// The instance switched on last, or null.
    std::shared_ptr<engine::Node> GetCurrentTemplateSceneRoot() const;
    /// The scene counter shared with the id-form scene loads.
    int64_t GetCurrentRefCount() const;

    std::shared_ptr<TemplateSceneRoot> templateSceneRoot;
    engine::Scene* mainScene = nullptr;

private:
    TemplateSceneManager() = default;
    /// The root component while it is alive.
    TemplateSceneRoot* Root() const;
    void OnInstanceArrived(const std::string& sceneName, const std::string& location,
                           const std::shared_ptr<engine::Node>& instance,
                           const TemplateLoader::LoadCallBack& callback);
};

}  // namespace stalwyn
