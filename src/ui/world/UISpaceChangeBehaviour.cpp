/*
 * Switches one UI component between its UI parent and a place under the main camera. SetUI records
 * the way home (parent, index, position, scale), so it has to run before ToWorldSpace, while those
 * values are still the UI's own: the late update overwrites the scale each frame. _isUpdate gates
 * that late update, and _materials carries the list of changed materials from ToWorldSpace to
 * ToUISpace, which undoes only those.
 */
#include "ui/world/UISpaceChangeBehaviour.h"

#include <cmath>

#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/display/Container.h"
#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "ui/UIManager.h"

namespace stalwyn {

std::shared_ptr<UISpaceChangeBehaviour> UISpaceChangeBehaviour::Add(const std::shared_ptr<ui::GComponent>& ui,
                                                                    int layer, int childIndex) {
    if (!ui || ui->isDisposed()) return nullptr;
    auto behaviour = ui->displayObject()->node()->AddComponent<UISpaceChangeBehaviour>();
    behaviour->SetUI(ui, layer, childIndex);
    return behaviour;
}

void UISpaceChangeBehaviour::SetUI(const std::shared_ptr<ui::GComponent>& ui, int layer, int childIndex) {
    _ui = ui;
    if (!ui) return;
    _uiScale = Vector2(ui->scaleX(), ui->scaleY());
    _uiPos = Vector3(ui->x(), ui->y(), 0.0f);
    // The parent is held weakly. If it is gone by the time of ToUISpace, the re-adding is skipped,
    // but position, scale, materials and sorting layer are still restored.
    _uiParent = ui->parentShared();
    _worldSpaceLayer = layer;
    _childIndex = childIndex;
}

void UISpaceChangeBehaviour::Start() { _mainCamera = CameraStaticFunction::GetMainCamera(); }

void UISpaceChangeBehaviour::ToWorldSpace() {
    _isUpdate = true;
    if (!_ui || _ui->isDisposed() || !node()) return;
    if (auto parent = _uiParent.lock()) parent->RemoveChild(_ui.get(), false);
    auto self = nodeShared();
    auto camera = _mainCamera.lock();
    // Covers a call made before Start has filled _mainCamera, or after the camera it held has
    // gone.
    if (!camera) camera = CameraStaticFunction::GetMainCamera();
    if (camera && camera->node()) self->SetParent(camera->nodeShared(), true);
    self->SetActive(true);
    _ui->SetXY(1, 1);
    _ui->setVisible(true);
    UIManager::SetLayer(self, _worldSpaceLayer);
    for (const auto& renderer : self->GetComponentsInChildren<render::MeshRenderer>(false)) {
        auto material = renderer->sharedMaterial();
        // Only materials that lack the keyword are recorded, so one that already had it keeps it
        // after ToUISpace. Two renderers sharing a material add one entry: the second finds the
        // keyword already on.
        if (material && !material->IsKeywordEnabled(NotClipped)) {
            _materials.push_back(material);
            material->EnableKeyword(NotClipped);
        }
    }
    SetSortLayer("UI");
}

void UISpaceChangeBehaviour::ToUISpace() {
    _isUpdate = false;
    if (!_ui || _ui->isDisposed() || !node()) return;
    auto self = nodeShared();
    UIManager::SetLayer(self, UILayer);
    // The parent's child count may have changed in the meantime, so the saved index is clamped.
    // With index 4 and 2 children left, the UI goes in at 2, the end.
    if (auto parent = _uiParent.lock(); parent && !parent->isDisposed())
        parent->AddChildAt(_ui, std::clamp(_childIndex, 0, parent->numChildren()));
    _ui->SetXY(_uiPos.x, _uiPos.y);
    // Drops the tilt round x and y that came from living under the camera and keeps the turn round
    // z, which is still meaningful for flat UI.
    const Vector3 euler = self->localEulerAngles();
    self->setLocalEulerAngles(Vector3(0.0f, 0.0f, euler.z));
    _ui->SetScale(_uiScale.x, _uiScale.y);
    for (const auto& weak : _materials)
        if (auto material = weak.lock(); material && material->IsAlive()) material->DisableKeyword(NotClipped);
    // Emptied so that the next trip to world space starts its own list and does not switch off a
    // keyword it never switched on.
    _materials.clear();
    SetSortLayer("Default");
}

void UISpaceChangeBehaviour::SetSortLayer(const std::string& sortingLayerName) {
    if (!node()) return;
    for (const auto& renderer : node()->GetComponentsInChildren<render::MeshRenderer>(true))
        renderer->sortingLayerName = sortingLayerName;
}

void UISpaceChangeBehaviour::LateUpdate() {
    if (!_isUpdate) return;
    PlaceInFrontOfCamera();
    UpdateDisplayTree();
}

void UISpaceChangeBehaviour::PlaceInFrontOfCamera() {
    auto camera = _mainCamera.lock();
    if (!camera || !camera->IsAlive() || !_ui || _ui->isDisposed() || !node()) return;
    // Both sizes are divisors below. Written as a negated "greater than", the test also turns away
    // NaN.
    if (!(_ui->width() > 0) || !(_ui->height() > 0)) return;
    const float t = std::tan(glm::radians(camera->effectiveFieldOfView()) * 0.5f);
    // Twice the distance times the tangent of half the field of view. At 60 degrees t is about
    // 0.577 and hv about 5.77, so a UI 1000 units high gets a y scale of about 0.00577.
    const float hv = 10.0f * t;  // the view's height and width at distance 5
    const float wv = hv * camera->aspect();
    float sx = wv / _ui->width();
    float b = 0;
    // The 2400 rule in design units: a wider root is narrowed to the band and centred.
    const float rootW = ui::GRoot::exists() ? ui::GRoot::inst()->width() : 0.0f;
    // Without a root, rootW is 0 and this is skipped. A root 3000 wide against a band of 2400
    // gives a ratio of 1.25, so sx shrinks to 80 percent, and b is 300, the margin on one side.
    if (rootW > UIManager::MaxDesignWidth) {
        sx = sx / (rootW / UIManager::MaxDesignWidth);
        b = (rootW - UIManager::MaxDesignWidth) * 0.5f;
    }
    _ui->SetScale(sx, hv / _ui->height());
    engine::Node& self = *node();
    // The identity rotation (w comes first). As the node is a child of the camera, this makes it
    // face exactly as the camera does.
    self.setLocalRotation(Quaternion(1, 0, 0, 0));
    const float screenW = static_cast<float>(engine::Screen::width());
    const float yScale = ui::UIContentScaler::yScale;
    // The depth of 5 must match the distance hv was computed for, or the UI no longer fits the
    // view. In height, a yScale of 1 gives hv * 0.5, the top edge of the view; 0.9 lowers that to
    // hv * 0.45.
    self.setLocalPosition(Vector3(wv * (b / screenW - 0.5f), hv * (0.5f - (1.0f - yScale) * 0.5f), 5.0f));
}

void UISpaceChangeBehaviour::UpdateDisplayTree() {
    if (!_ui || _ui->isDisposed()) return;
    ++_updateContext;
    // What the stage's tick does for the trees on it: draw orders in drawing order.
    int next = 1;
    // Walks parents before children. The lambda receives itself as an argument because it cannot
    // name itself to recurse. A hidden object gets 0, as does its whole subtree, and uses up no
    // number: for a root with a hidden first child and a visible second one, the orders are 1, 0
    // and 2.
    auto visit = [&next](auto& self, ui::DisplayObject* d, bool drawn) -> void {
        const bool shown = drawn && d->visible();
        d->setRenderingOrder(shown ? next++ : 0);
        if (auto* c = dynamic_cast<ui::Container*>(d))
            for (const auto& child : c->children()) self(self, child.get(), shown);
    };
    visit(visit, _ui->displayObject().get(), true);
}

}  // namespace stalwyn
