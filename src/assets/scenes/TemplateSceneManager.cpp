/*
 * Loads templates asynchronously, places each arriving instance in the main scene and records it
 * by name in the root component. Lookup, switching and unloading all go through that record, so
 * Init has to supply a live root first; without one they do nothing or return null or false.
 * InitMainScene should also come before instances arrive, or they stay in the scene where they
 * were made.
 */
#include "assets/scenes/TemplateSceneManager.h"

#include "assets/package/ResourceLoader.h"
#include "assets/scenes/SceneBase.h"
#include "platform/device/Console.h"
#include "platform/engine/SceneManager.h"

namespace stalwyn {

// Assigns over the singleton rather than destroying it, so the `this` held by pending load
// callbacks stays valid. An instance arriving afterwards finds no root and is not recorded.
// Instances already made are not destroyed here.
void TemplateSceneManager::Shutdown() { Instance() = TemplateSceneManager(); }

TemplateSceneManager& TemplateSceneManager::Instance() {
    static TemplateSceneManager instance;
    return instance;
}

TemplateSceneRoot* TemplateSceneManager::Root() const {
    // A shared pointer can outlast the engine's destruction of its component, so holding one is
    // not enough. The raw pointer is for immediate use; templateSceneRoot remains the owner.
    return engine::IsAlive(templateSceneRoot) ? templateSceneRoot.get() : nullptr;
}

void TemplateSceneManager::Init(const std::shared_ptr<engine::Node>& componentRootNode) {
    if (!engine::IsAlive(componentRootNode)) {
        engine::Console::LogError("TemplateSceneManager Init componentRootNode is null");
        return;
    }
    // A live node without the component sets the root to null, replacing any earlier one.
    templateSceneRoot = componentRootNode->GetComponent<TemplateSceneRoot>();
}

void TemplateSceneManager::InitMainScene() {
    // A borrowed pointer, looked up once; call again if the main scene is replaced.
    mainScene = engine::SceneManager::GetSceneByName(MainSceneName);
}

std::shared_ptr<TemplateAssetHandler> TemplateSceneManager::LoadTemplateSceneAsync(
    const std::string& sceneName, const std::string& location,
    TemplateLoader::LoadCallBack callback) {
    // An empty location returns before the counter advances, and the callback is not called.
    if (location.empty()) {
        engine::Console::LogError(
            "TemplateSceneManager LoadTemplateSceneAsync assetPath is null or empty");
        return nullptr;
    }
    auto handler = TemplateLoader::LoadAndInstantiateTemplateAsync(
        location, [this, sceneName, location,
                   callback = std::move(callback)](std::shared_ptr<engine::Node> instance) {
            OnInstanceArrived(sceneName, location, instance, callback);
        });
    // Counts loads started, not loads that succeed: a template that later fails to arrive has
    // still advanced it.
    ResourceLoader::UpdateSceneAssetHandlerCnt();
    return handler;
}

void TemplateSceneManager::OnInstanceArrived(const std::string& sceneName,
                                             const std::string& location,
                                             const std::shared_ptr<engine::Node>& instance,
                                             const TemplateLoader::LoadCallBack& callback) {
    // A failed load ends here with the log entry; the caller's callback is not called.
    if (!engine::IsAlive(instance)) {
        engine::Console::LogError(
            "TemplateSceneManager LoadTemplateSceneAsync failed to load template at path: " +
            location);
        return;
    }
    // Only an instance without a parent is moved; one already placed under a node stays there.
    if (mainScene != nullptr && mainScene->isLoaded() && instance->parent() == nullptr) {
        engine::SceneManager::MoveNodeToScene(instance, mainScene);
    } else {
        // Without the main scene the instance stays where it was made but is still bound, so
        // that it can be found, switched and unloaded like any other.
        engine::Console::LogWarning("TemplateSceneManager main scene is not loaded; " + sceneName +
                                    " stays in its scene");
    }
    instance->setLocalPosition(Vector3(0.0f));
    instance->setLocalRotation(math::Identity());
    // Bound before the callback runs, so the callback can already find or switch the instance by
    // name.
    BindSceneMapInfo(sceneName, instance);
    if (callback) callback(instance);
}

void TemplateSceneManager::BindSceneMapInfo(const std::string& sceneName,
                                            const std::shared_ptr<engine::Node>& node) {
    TemplateSceneRoot* root = Root();
    if (!node || root == nullptr) return;
    std::shared_ptr<engine::Node> older;
    // Binding the same node again, or replacing one already destroyed, passes without a warning.
    if (root->SceneMapInfo.TryGetValue(sceneName, older) && older != node &&
        engine::IsAlive(older)) {
        // The older instance stays in its scene, neither destroyed nor reachable by name;
        // whoever bound it twice has to unload it themselves.
        engine::Console::LogWarning("TemplateSceneManager " + sceneName +
                                    " was bound again; the older instance is no longer reachable "
                                    "by name and is not unloaded with it");
    }
    root->SceneMapInfo.Set(sceneName, node);
}

void TemplateSceneManager::UnloadTemplateScene(const std::string& sceneName) {
    TemplateSceneRoot* root = Root();
    if (root == nullptr) return;
    std::shared_ptr<engine::Node> node;
    if (!root->SceneMapInfo.TryGetValue(sceneName, node)) return;
    if (node) engine::Object::Destroy(node);
    // The name is forgotten even if its node was already destroyed. CurrentTemplateNode may still
    // point at the destroyed instance, which is why its readers test that it is alive.
    root->SceneMapInfo.Remove(sceneName);
}

std::shared_ptr<engine::Node> TemplateSceneManager::GetTemplateSceneNode(
    const std::string& sceneName) const {
    TemplateSceneRoot* root = Root();
    if (root == nullptr) return nullptr;
    // "MainScene" stands for whichever template is current: after "Town" is switched on, asking
    // for "MainScene" returns Town's instance. With no live current instance, the name is looked
    // up like any other.
    if (sceneName == MainSceneName && engine::IsAlive(root->CurrentTemplateNode))
        return root->CurrentTemplateNode;
    std::shared_ptr<engine::Node> node;
    if (root->SceneMapInfo.TryGetValue(sceneName, node) && engine::IsAlive(node)) return node;
    return nullptr;
}

bool TemplateSceneManager::SetTemplateSceneRootActive(const std::string& sceneName, bool active) {
    TemplateSceneRoot* root = Root();
    if (root == nullptr) return false;
    std::shared_ptr<engine::Node> node;
    if (!root->SceneMapInfo.TryGetValue(sceneName, node) || !engine::IsAlive(node)) return false;
    // Switching one scene on does not switch the previous one off; the caller does that with a
    // second call.
    if (active) {
        node->SetActive(true);
        // Lighting is re-applied on each switch-on, even if the instance was already active. An
        // instance without a SceneBase still becomes current.
        if (auto sceneBase = node->GetComponent<SceneBase>()) sceneBase->ApplyAllLightingData();
        root->CurrentTemplateNode = node;
    } else {
        node->SetActive(false);
    }
    return true;
}

std::shared_ptr<engine::Node> TemplateSceneManager::GetCurrentTemplateSceneRoot() const {
    TemplateSceneRoot* root = Root();
    if (root == nullptr || !engine::IsAlive(root->CurrentTemplateNode)) return nullptr;
    return root->CurrentTemplateNode;
}

int64_t TemplateSceneManager::GetCurrentRefCount() const {
    return ResourceLoader::GetSceneAssetHandlerCnt();
}

}  // namespace stalwyn
