/*
 * Poses a model under its model point and swaps the background texture, holding one background
 * handle at a time. The setters do nothing while the node they need is null.
 */
#include "ui/models/UIModel3D.h"

#include "assets/package/ResourceLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture2D.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace stalwyn {

void UIModel3D::SetModel(const std::shared_ptr<engine::Node>& node) {
    if (node && modelPoint) node->SetParent(modelPoint, true);
}

void UIModel3D::SetModelPosition(Vector3 p) {
    if (modelPoint) modelPoint->setLocalPosition(p);
}

void UIModel3D::SetModelRotation(Vector3 e) {
    if (modelPoint) modelPoint->setLocalEulerAngles(e);
}

void UIModel3D::SetModelScale(Vector3 s) {
    if (modelPoint) modelPoint->setLocalScale(s);
}

void UIModel3D::SetBackground(const std::string& location) {
    auto renderer = background ? background->GetComponent<render::Renderer>() : nullptr;
    auto material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!material) return;
    auto handle = ResourceLoader::LoadAssetSync(location);
    // The old handle is released only after the new load, so setting the same location again does
    // not give up its texture in between. A failed load still replaces the old handle, and the
    // material then gets a null texture.
    if (_backgroundHandle) _backgroundHandle->Release();
    _backgroundHandle = handle;
    auto texture = handle && handle->IsValid() ? handle->GetAssetObject<engine::Texture2D>() : nullptr;
    material->SetTexture("_MainTex", texture);
}

void UIModel3D::OnDestroy() {
    if (_backgroundHandle) _backgroundHandle->Release();
    _backgroundHandle.reset();
    if (AssetHandle) AssetHandle->Release();
    AssetHandle.reset();
}

void RegisterUIModel3DType() {
    reflect::Class<UIModel3D>("UIModel3D")
        .Base<engine::Component>()
        .Field("modelPoint", &UIModel3D::modelPoint)
        .Field("background", &UIModel3D::background);
}

}  // namespace stalwyn
