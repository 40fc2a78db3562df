#include "platform/reflect/ContentSceneSource.h"

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/reflect/ContentPath.h"

namespace stalwyn::reflect {

std::filesystem::path ContentSceneSource::ScenePath(const std::filesystem::path& contentRoot,
                                                    std::string_view name) {
    if (auto problem = ContentPath::Problem(name))
        throw ContentError("scenes", "", "bad scene name '" + std::string(name) + "': " + *problem);
    return contentRoot / "scenes" / (std::string(name) + ".json");
}

void ContentSceneSource::Install(std::filesystem::path contentRoot) {
    engine::SceneManager::SetSceneSource([root = std::move(contentRoot)](const std::string& name,
                                                                         engine::Scene& scene,
                                                                         std::string& error) {
        try {
            auto roots = ContentLoader::InstantiateFile(ScenePath(root, name));
            // The scene manager makes the scene being filled the active one; make sure.
            for (auto& node : roots)
                if (node->scene() != &scene) engine::SceneManager::MoveNodeToScene(node, &scene);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    });
}

}  // namespace stalwyn::reflect
