#pragma once
// The load behind a scene handle: once the scene's bundles are in, fills a new engine scene with
// the scene's node tree. A single load then replaces every other loaded scene (nodes kept across
// loads stay); an additive one goes beside them. A scene file that fails to load leaves the loaded
// scenes as they were.
#include <memory>
#include <string>

#include "platform/engine/SceneManager.h"
#include "platform/pkg/handles/AssetLoad.h"

namespace stalwyn::pkg {

class SceneLoad final : public AssetLoad {
public:
    SceneLoad(AssetEntry entry, engine::LoadSceneMode mode,
              std::vector<std::shared_ptr<BundleLoad>> bundles)
        : AssetLoad(std::move(entry), Purpose::Scene, std::move(bundles)), mode_(mode) {}
    SceneLoad(std::string location, engine::LoadSceneMode mode, std::string error)
        : AssetLoad(std::move(location), Purpose::Scene, std::move(error)), mode_(mode) {}

    engine::LoadSceneMode mode() const { return mode_; }
    /// The loaded scene while it is loaded; nullptr before, after a failure and once unloaded.
    engine::Scene* scene() const;
    /// The engine's handle of the loaded scene; 0 when none.
    int sceneHandle() const { return sceneHandle_; }

    /// Unloads the loaded scene now; false with `error` when the engine refuses (the last loaded
    /// scene cannot be unloaded).
    bool UnloadScene(std::string& error);

protected:
    void Build(const BundleArchive& archive) override;

private:
    engine::LoadSceneMode mode_;
    int sceneHandle_ = 0;
};

}  // namespace stalwyn::pkg
