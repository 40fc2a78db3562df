#pragma once
// A handle of one scene load. UnloadAsync unloads the scene at the next frame and ends the
// handle's hold on the scene's bundles.
#include <memory>

#include "platform/engine/Scene.h"
#include "platform/pkg/handles/HandleBase.h"
#include "platform/pkg/handles/SceneLoad.h"

namespace stalwyn::pkg {

class SceneHandle final : public HandleBase {
public:
    explicit SceneHandle(std::shared_ptr<SceneLoad> load);

    /// The loaded scene while it is loaded; nullptr otherwise. Not to be kept: the engine frees
    /// a scene when it is unloaded.
    engine::Scene* SceneObject() const;

    /// Starts unloading the scene; the operation fails when the scene is not loaded (still
    /// loading, failed, unloaded before) or the engine refuses (the last loaded scene).
    std::shared_ptr<PackageOperation> UnloadAsync();

    CompletedId AddCompleted(std::function<void(SceneHandle&)> handler) {
        return AddCompletedAs<SceneHandle>(std::move(handler));
    }

private:
    SceneLoad& scene() const { return static_cast<SceneLoad&>(*load()); }
};

}  // namespace stalwyn::pkg
