#pragma once
// UISpaceChangeBehaviour: moves a UI component out of its UI parent into world space, five units
// in front of the main camera, keeps it filling the camera's view of the design band every late
// frame, and later puts it back where it came from (parent, child index, position and scale).
// While in world space its nodes are on the world-space layer, its meshes draw unclipped (the
// "NOT_CLIPPED" keyword, switched only on materials that lacked it) and on sorting layer "UI";
// and since it is off the stage, it gives its own display tree the per-frame update (draw
// orders) that the stage gives the rest.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::engine {
class Camera;
}
namespace stalwyn::render {
class Material;
}
namespace stalwyn::ui {
class GComponent;
}

namespace stalwyn {

class UISpaceChangeBehaviour : public engine::Component {
public:
    static constexpr int UILayer = 5;
    static constexpr const char* NotClipped = "NOT_CLIPPED";

    UISpaceChangeBehaviour() : Component("UISpaceChangeBehaviour") {}

    /// Adds the component to the UI's display-object node and binds it. Null UI: null.
    static std::shared_ptr<UISpaceChangeBehaviour> Add(const std::shared_ptr<ui::GComponent>& ui, int layer,
                                                       int childIndex);
    void SetUI(const std::shared_ptr<ui::GComponent>& ui, int layer, int childIndex);
    void ToWorldSpace();
    void ToUISpace();
    /// Every mesh renderer under the node draws on this sorting layer.
    void SetSortLayer(const std::string& sortingLayerName);

    std::shared_ptr<ui::GComponent> _ui;
    std::weak_ptr<ui::GComponent> _uiParent;
    int _childIndex = 0;
    Vector3 _uiPos{0.0f};
    Vector2 _uiScale{1.0f};
    int _worldSpaceLayer = 0;
    std::weak_ptr<engine::Camera> _mainCamera;
    bool _isUpdate = false;
    /// Display-tree updates given while off the stage.
    int _updateContext = 0;
    std::vector<std::weak_ptr<render::Material>> _materials;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void PlaceInFrontOfCamera();
    void UpdateDisplayTree();
};

}  // namespace stalwyn
