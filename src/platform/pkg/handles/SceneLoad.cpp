/*
 * Turns a scene file into an engine scene and later removes it. Build parses the tree, fills a
 * newly created scene, then either unloads the others or makes the previous scene active again.
 * Between calls only the engine's numeric handle is kept and scene() looks it up each time, so a
 * scene the engine no longer lists reads as null instead of a dangling pointer.
 */
#include "platform/pkg/handles/SceneLoad.h"

#include <string_view>

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/reflect/NodeTreePlan.h"

namespace stalwyn::pkg {

namespace {

engine::Scene* FindScene(int handle) {
    if (handle == 0) return nullptr;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* s = engine::SceneManager::GetSceneAt(i);
        if (s != nullptr && s->handle() == handle) return s;
    }
    return nullptr;
}

// Keeps the part after the last slash: "assets/res/town" gives "town", and a location without a
// slash is used whole.
std::string SceneName(const std::string& location) {
    const auto slash = location.find_last_of('/');
    return slash == std::string::npos ? location : location.substr(slash + 1);
}

}  // namespace

engine::Scene* SceneLoad::scene() const {
    return FindScene(sceneHandle_);
}

void SceneLoad::Build(const BundleArchive& archive) {
    if (entry().kind != AssetKind::Scene) {
        Fail(location() + " is not a scene");
        return;
    }
    auto span = archive.Bytes(location());
    std::string_view text(reinterpret_cast<const char*>(span.data()), span.size());
    // Checked completely before anything is created, so a bad file leaves the scenes untouched.
    auto plan = reflect::NodeTreePlan::Parse(text, location());

    engine::Scene* previous = engine::SceneManager::GetActiveScene();
    engine::Scene* scene = engine::SceneManager::CreateScene(SceneName(location()));
    // Nodes are created into the active scene, so the new one is active while it fills.
    engine::SceneManager::SetActiveScene(scene);
    try {
        const auto roots = reflect::ContentLoader::Instantiate(plan);
        for (const auto& root : roots)
            if (root->scene() != scene) engine::SceneManager::MoveNodeToScene(root, scene);
    } catch (...) {
        // The previous scene becomes active again before the half-filled one is unloaded. The
        // rethrow skips the assignment of sceneHandle_, so scene() does not find the discarded
        // scene.
        if (previous != nullptr) engine::SceneManager::SetActiveScene(previous);
        engine::SceneManager::UnloadScene(scene);
        throw;
    }
    sceneHandle_ = scene->handle();
    if (mode_ == engine::LoadSceneMode::Single) {
        // The scenes are gathered before the first unload, because unloading changes the list that
        // the index walks.
        std::vector<engine::Scene*> others;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
            engine::Scene* s = engine::SceneManager::GetSceneAt(i);
            if (s != scene) others.push_back(s);
        }
        engine::SceneManager::SetActiveScene(scene);
        for (engine::Scene* s : others) engine::SceneManager::UnloadScene(s);
        engine::Time::MarkLevelLoaded();
    } else if (previous != nullptr) {
        engine::SceneManager::SetActiveScene(previous);
    }
    Succeed();
}

bool SceneLoad::UnloadScene(std::string& error) {
    engine::Scene* s = scene();
    if (s == nullptr) {
        error = location() + ": the scene is not loaded";
        return false;
    }
    if (!engine::SceneManager::UnloadScene(s)) {
        error = location() + ": the engine refused to unload the scene (it is the last one loaded)";
        return false;
    }
    // From here scene() returns null, and a second unload reports that the scene is not loaded.
    sceneHandle_ = 0;
    return true;
}

}  // namespace stalwyn::pkg
