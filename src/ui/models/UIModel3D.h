#pragma once
// UIModel3D: the script-facing component of a model template placed far off in world space for
// UI: a model point that carries the model and a background quad whose material shows a texture.
// It owns the handle of its current background texture, and a handle the scripts hand it, and
// gives both back when its node goes.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::pkg {
class AssetHandle;
}

namespace stalwyn {

class UIModel3D : public engine::Component {
public:
    UIModel3D() : Component("UIModel3D") {}

    std::shared_ptr<engine::Node> modelPoint;
    std::shared_ptr<engine::Node> background;
    std::shared_ptr<pkg::AssetHandle> AssetHandle;

    /// Re-parents the node under modelPoint, keeping its world position.
    void SetModel(const std::shared_ptr<engine::Node>& node);
    void SetModelPosition(Vector3 position);
    void SetModelRotation(Vector3 euler);
    void SetModelScale(Vector3 scale);
    /// Loads the texture at the location into the background's material (its main texture); an
    /// asset that is no texture clears it. Without a background material nothing is loaded.
    void SetBackground(const std::string& location);
    const std::shared_ptr<pkg::AssetHandle>& backgroundHandle() const { return _backgroundHandle; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<pkg::AssetHandle> _backgroundHandle;
};

/// Registers UIModel3D for content: `modelPoint` and `background`, set on the model template.
void RegisterUIModel3DType();

}  // namespace stalwyn
