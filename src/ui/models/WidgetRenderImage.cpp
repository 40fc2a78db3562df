/*
 * Renders a model into a texture and shows that texture in a UI graph. Construct puts the image
 * into its holder, holds the main light off and starts loading the camera template;
 * OnCameraArrived then builds the nodes under the camera and runs the waiting init callbacks.
 * After that FrameTick has to be called each frame: coming on stage creates the texture and starts
 * rendering, and leaving the stage disposes the image for good. The list of watched images keeps
 * them alive in between, and the count of who holds the main light off is shared, so Release must
 * run just once per image.
 */
#include "ui/models/WidgetRenderImage.h"

#include <algorithm>

#include "assets/templates/TemplateLoader.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/widgets/elements/GGraph.h"
#include "platform/ui/widgets/elements/GImage.h"
#include "ui/UIManager.h"
#include "ui/models/RenderImageView.h"

namespace stalwyn {

namespace {

using NodePtr = WidgetRenderImage::NodePtr;

std::function<bool()>& PostProcessingQuery() {
    static std::function<bool()> query;
    return query;
}

/// The main light as render images share it: who switched it off, and how many hold it off.
struct MainLightUse {
    // Weak, so a light that went with its scene is not kept, and its old count no longer matches a
    // new light.
    std::weak_ptr<engine::Node> light;
    // The light comes back on when this falls to 0.
    int holders = 0;
};
MainLightUse& LightUse() {
    static MainLightUse use;
    return use;
}

/// A scene node by "Root/Child/..." path in any loaded scene.
NodePtr FindByPath(const std::string& path) {
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    // For "Env/Sun/Key" the root name is "Env" and the rest "Sun/Key". Without a slash, substr up
    // to npos returns the whole path.
    const std::string rootName = path.substr(0, slash);
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (!scene) continue;
        for (const auto& root : scene->rootNodes()) {
            if (!root || !root->IsAlive() || root->name() != rootName) continue;
            if (slash == std::string::npos) return root;
            // A root of the right name without the child does not end the search, as another scene
            // may have a root of the same name.
            if (auto found = root->Find(path.substr(slash + 1))) return found;
        }
    }
    // Searched last, so a match in a loaded scene wins.
    if (auto* kept = engine::SceneManager::KeptScene())
        for (const auto& root : kept->rootNodes())
            if (root && root->IsAlive() && root->name() == rootName)
                return slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
    return nullptr;
}

// Clamping t keeps results between the ends: Lerp(0.2, 0.6, 1.5) is 0.6. The nine-slice mapping
// relies on this for points in the borders.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

/// The render images whose camera has come, held until they are disposed; a reset engine took
/// their nodes, so its reset drops them.
std::vector<std::shared_ptr<WidgetRenderImage>>& Watched() {
    static std::vector<std::shared_ptr<WidgetRenderImage>> images;
    static uint64_t generation = 0;
    const uint64_t now = engine::Engine::Get().generation();
    if (generation != now) {
        generation = now;
        // The generation is stored and the list emptied before the old images die at the end of
        // this block, because each one's Release calls Watched again and must find the list
        // settled.
        auto old = std::move(images);
        images.clear();
    }
    return images;
}

}  // namespace

void WidgetRenderImage::SetPostProcessingQuery(std::function<bool()> query) { PostProcessingQuery() = std::move(query); }

std::shared_ptr<WidgetRenderImage> WidgetRenderImage::Create(const std::shared_ptr<ui::GGraph>& holder) {
    // Construction takes two steps because shared_from_this works only once a shared_ptr owns the
    // object, and Construct needs it for the camera load.
    std::shared_ptr<WidgetRenderImage> self(new WidgetRenderImage());
    // With postSwitch false the query is not asked, and the camera keeps the template's
    // post-processing setting.
    self->Construct(holder, false, false);
    return self;
}

std::shared_ptr<WidgetRenderImage> WidgetRenderImage::Create(const std::shared_ptr<ui::GGraph>& holder, bool disablePost) {
    std::shared_ptr<WidgetRenderImage> self(new WidgetRenderImage());
    self->Construct(holder, disablePost, true);
    return self;
}

void WidgetRenderImage::Construct(const std::shared_ptr<ui::GGraph>& holder, bool disablePost, bool postSwitch) {
    disablePost_ = disablePost;
    postSwitch_ = postSwitch;
    // The fraction is cut off before scaling: a holder 100.6 wide gives 100 * RT_SCALE pixels.
    // Without a holder both sizes are 0.
    _width = static_cast<int>(holder ? holder->width() : 0.0f) * RT_SCALE;
    _height = static_cast<int>(holder ? holder->height() : 0.0f) * RT_SCALE;
    _image = std::make_shared<RenderImageView>();
    _image->SetSize(static_cast<float>(_width), static_cast<float>(_height));
    if (holder) {
        // Content the holder showed goes first: a node wrapper owns its node.
        if (auto shown = holder->nativeObject()) {
            holder->gowrapper = nullptr;
            shown->Dispose();
        }
        holder->SetNativeObject(_image);
    }

    // The first image finds the light on, turns it off and sets the count to 1; a second finds it
    // off for that reason and makes it 2. Releasing both brings the count to 0 and the light back
    // on. A light that is off with no holders was turned off elsewhere and is left alone.
    auto& use = LightUse();
    if (auto light = FindByPath(kMainLightPath)) {
        if (light->activeSelf()) {
            light->SetActive(false);
            use.light = light;
            use.holders = 1;
            mainLight = light;
        } else if (use.holders > 0 && use.light.lock() == light) {
            ++use.holders;  // already off for another render image: hold it off too
            mainLight = light;
        }
    }

    // The pending load keeps the render image alive until the camera comes; then the per-frame
    // hook does, until disposal.
    TemplateLoader::LoadAndInstantiateTemplateAsync(kCameraTemplate, [self = shared_from_this()](NodePtr instance) {
        // Disposed while the template was loading: nothing else owns the instance, so it is
        // destroyed here.
        if (self->disposed_) {
            if (instance && instance->IsAlive()) engine::Object::Destroy(instance);
            return;
        }
        self->OnCameraArrived(instance);
    });
}

void WidgetRenderImage::OnCameraArrived(const NodePtr& instance) {
    // Without a camera the image is not watched and its init callbacks do not run.
    if (!instance) return;
    _camera = instance->GetComponentInChildren<engine::Camera>(true);
    if (!_camera) {
        engine::Object::Destroy(instance);
        return;
    }
    _cameraNode = instance;
    // Keeps the camera and all nodes below it across scene changes; Release destroys them.
    engine::SceneManager::DontDestroyOnLoad(instance);
    _camera->node()->setPosition(Vector3(0.0f, 400.0f, 0.0f));
    // The mask has one bit per layer, so this camera sees RENDER_LAYER alone.
    _camera->cullingMask = 1 << RENDER_LAYER;
    // Disabled so that the engine does not draw with it on its own; RenderLayered calls Render by
    // hand while the layers are switched.
    _camera->setEnabled(false);
    if (disablePost_ || (postSwitch_ && PostProcessingQuery() && !PostProcessingQuery()())) _camera->renderPostProcessing = false;
    // Found by position, so the template must keep the light as its first child.
    diloagLight = instance->GetChild(0);
    if (diloagLight) diloagLight->SetActive(false);

    auto cameraNode = _camera->nodeShared();
    _root = engine::Node::Create("RenderImage", cameraNode);
    modelRoot_ = engine::Node::Create("model_root", _root);
    _background = engine::Node::Create("background", _root);
    UIManager::SetLayer(_root, HIDDEN_LAYER);
    // A model loaded before the camera came waits at the scene root until now.
    if (_model && _model->IsAlive()) {
        _model->SetParent(modelRoot_, false);
        // Set again because the model was outside the tree when the root got its layer.
        UIManager::SetLayer(_root, HIDDEN_LAYER);
        if (!_model->GetComponentInChildren<render::Light>(true)) SwitchDialogLight(true);
    }

    // The camera load's reference ends with its callback, so from here this list keeps the image
    // alive.
    Watched().push_back(shared_from_this());
    // Recorded now so that Watch sees only later changes. An image not on stage yet is thus not
    // taken for one that has left it.
    wasOnStage_ = _image->onStage();
    if (wasOnStage_) AddedToStage();
    else instance->SetActive(false);
    // Run over a copy, since a callback may add to the list.
    const auto callbacks = OnInitCompleted;
    for (const auto& callback : callbacks)
        if (callback) callback();
}

void WidgetRenderImage::FrameTick() {
    if (Watched().empty()) return;
    // A snapshot: a watch may dispose images, and callbacks may create new ones.
    const auto images = Watched();
    // Images added during the loop get their first look on the next tick, and one disposed during
    // it returns at once from Watch.
    for (const auto& image : images) image->Watch();
}

// Drops only the list's references. An image held elsewhere lives on but is no longer ticked.
void WidgetRenderImage::ReleaseAll() {
    // Dropped outside the list: the last reference's release looks for itself in it.
    auto images = std::move(Watched());
    Watched().clear();
}

void WidgetRenderImage::Watch() {
    if (disposed_) return;
    const bool onStage = _image && _image->onStage();
    if (onStage && !wasOnStage_) {
        wasOnStage_ = true;
        AddedToStage();
    } else if (!onStage && wasOnStage_) {
        wasOnStage_ = false;
        // Disposal is final: the image leaves the list and cannot be shown again, and the return
        // keeps the rendering below from touching what was released.
        Destroy();  // left the stage
        return;
    }
    if (renderStepOn_) RenderStep();
}

void WidgetRenderImage::AddedToStage() {
    if (!_renderTexture) {
        _renderTexture = std::make_shared<engine::RenderTexture>(_width, _height, 24, engine::RenderTextureFormat::ARGB32);
        _renderTexture->antiAliasing = 4;
        _renderTexture->filterMode = engine::FilterMode::Bilinear;
        _renderTexture->anisoLevel = 0;
        _renderTexture->useMipMap = false;
        _renderTexture->Create();
    }
    auto texture = std::make_shared<ui::NTexture>();
    texture->nativeRenderTexture = _renderTexture;
    texture->width = _width;
    texture->height = _height;
    texture->region = Rect{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
    _image->texture = texture;
    // The image is laid out at full texture size and shown at half: a texture 400 wide covers 200
    // units.
    _image->SetScale(0.5f, 0.5f);
    renderStepOn_ = true;
    // Switched off on arrival if the image was not on stage, so it has to be active before the
    // render below.
    if (_cameraNode) _cameraNode->SetActive(true);
    RenderStep();
}

void WidgetRenderImage::RenderStep() {
    // The nodes can be destroyed from outside, so they are checked on every step.
    if (!_camera || !_camera->IsAlive() || !_root || !_root->IsAlive()) return;
    if (_rotating != 0.0f && modelRoot_ && modelRoot_->IsAlive()) {
        Vector3 e = modelRoot_->localEulerAngles();  // in [0, 360)
        // Degrees per rendered step, not per second. With 2 per step, 359 becomes 361 and is read
        // back as 1.
        e.y += _rotating;
        modelRoot_->setLocalEulerAngles(e);
    }
    RenderLayered(*_camera, _root, _renderTexture);
}

void WidgetRenderImage::RenderLayered(engine::Camera& camera, const NodePtr& root,
                                      const std::shared_ptr<engine::RenderTexture>& texture) {
    // The subtree is on the visible layer only during its own render. Other render images have
    // their cameras at the same point, so models left on this layer would show up in each other's
    // textures.
    UIManager::SetLayer(root, RENDER_LAYER);
    camera.targetTexture = texture;
    const auto previous = engine::RenderTexture::active();
    engine::RenderTexture::setActive(texture);
    // Clears to alpha 0, so the UI behind the image shows wherever the model does not cover it.
    engine::RenderTexture::ClearActive(true, true, 0, 0, 0, 0);
    camera.Render();
    // Restored so that later drawing does not go into this texture.
    engine::RenderTexture::setActive(previous);
    UIManager::SetLayer(root, HIDDEN_LAYER);
}

void WidgetRenderImage::PlaceModel(const NodePtr& instance, Vector3 position, Vector3 euler) {
    // Recorded before the early return, so OnCameraArrived can find a model that came first and
    // Release can destroy it.
    _model = instance;
    instance->setLocalEulerAngles(euler);
    instance->setLocalPosition(position);
    if (!modelRoot_) return;  // parented when the camera arrives
    if (!instance->GetComponentInChildren<render::Light>(true)) SwitchDialogLight(true);
    instance->SetParent(modelRoot_, false);
    // The new nodes arrive with their own layers and must be hidden like the rest of the root
    // until the next render.
    UIManager::SetLayer(instance, _root ? _root->layer() : HIDDEN_LAYER);
}

NodePtr WidgetRenderImage::LoadModel(const std::string& pack, const std::string& name, Vector3 position, Vector3 euler) {
    // The old model goes first, so a failed load leaves the image empty.
    UnloadModel();
    if (disposed_) return nullptr;
    auto instance = TemplateLoader::LoadAndInstantiateTemplate(pack, name, nullptr, true);
    if (!instance) return nullptr;
    PlaceModel(instance, position, euler);
    return instance;
}

void WidgetRenderImage::LoadModelAsync(const std::string& location, Vector3 position, Vector3 euler,
                                       std::function<void(NodePtr)> callback) {
    UnloadModel();
    if (disposed_) return;
    // Weak, so that a pending model load does not keep the image alive; if the image has gone, the
    // new instance is destroyed on arrival.
    std::weak_ptr<WidgetRenderImage> weak = shared_from_this();
    TemplateLoader::LoadAndInstantiateTemplateAsync(
        location, [weak, position, euler, callback = std::move(callback)](NodePtr instance) {
            auto self = weak.lock();
            if (!instance) return;
            if (!self || self->disposed_) {
                engine::Object::Destroy(instance);
                return;
            }
            self->PlaceModel(instance, position, euler);
            if (callback) callback(instance);
        });
}

void WidgetRenderImage::UnloadModel() {
    if (_model && _model->IsAlive()) engine::Object::Destroy(_model);
    _model.reset();
    // Rotation stops with the model, so the next one starts still.
    _rotating = 0;
}

void WidgetRenderImage::SwitchDialogLight(bool on) {
    // Has no effect before the camera comes, which is why OnCameraArrived repeats the light check
    // for a model already loaded.
    if (diloagLight && diloagLight->IsAlive()) diloagLight->SetActive(on);
}

void WidgetRenderImage::SetCameraNearFar(float nearPlane, float farPlane) {
    // Planes set before the camera comes are lost, so set them from an init callback or later.
    if (!_camera) return;
    _camera->nearClipPlane = nearPlane;
    _camera->farClipPlane = farPlane;
}

// Finds which part of the image's texture lies under a local rectangle. Local y runs down and v
// runs up, so the vertical ends swap: for a 200 by 100 image with a full texture, {50, 0, 100, 50}
// gives u from 0.25 to 0.75 and v from 0.5 to 1.
WidgetRenderImage::TextureRect WidgetRenderImage::ComputeTextureRect(Rect local, const ui::GImage& image) {
    const float iw = image.width(), ih = image.height();
    Rect T = image.texture ? image.texture->uvRect : Rect{0, 0, 1, 1};
    float tx0 = T.x, tx1 = T.x + T.width, ty0 = T.y, ty1 = T.y + T.height;
    // B: the local rectangle inside the image (y down).
    const float bx0 = std::clamp(local.x, 0.0f, iw), bx1 = std::clamp(local.x + local.width, 0.0f, iw);
    const float by0 = std::clamp(local.y, 0.0f, ih), by1 = std::clamp(local.y + local.height, 0.0f, ih);
    float u0, u1, v0, v1;
    const float sw = image.texture ? static_cast<float>(image.texture->width) : iw;
    const float sh = image.texture ? static_cast<float>(image.texture->height) : ih;
    if (image.scale9Grid && sw > 0 && sh > 0) {
        const Rect G = *image.scale9Grid;
        // Narrow the texture rectangle to the grid's middle part.
        const float nx0 = Lerp(tx0, tx1, G.x / sw), nx1 = Lerp(tx0, tx1, (G.x + G.width) / sw);
        const float ny0 = Lerp(ty0, ty1, (sh - (G.y + G.height)) / sh), ny1 = Lerp(ty0, ty1, (sh - G.y) / sh);
        tx0 = nx0, tx1 = nx1, ty0 = ny0, ty1 = ny1;
        // The size of the stretched middle, which is the image less its fixed borders. With a
        // source 100 wide, a grid from 20 to 80 and an image 300 wide, vw is 260; a point at 150
        // gives (150 - 20) / 260 = 0.5, the centre of the grid.
        const float vw = iw - (sw - G.width), vh = ih - (sh - G.height);
        u0 = Lerp(tx0, tx1, vw != 0 ? (bx0 - G.x) / vw : 0);
        u1 = Lerp(tx0, tx1, vw != 0 ? (bx1 - G.x) / vw : 0);
        v0 = Lerp(ty0, ty1, vh != 0 ? (ih - by1 - (sh - (G.y + G.height))) / vh : 0);
        v1 = Lerp(ty0, ty1, vh != 0 ? (ih - by0 - G.y) / vh : 0);
    } else {
        u0 = Lerp(tx0, tx1, iw != 0 ? bx0 / iw : 0);
        u1 = Lerp(tx0, tx1, iw != 0 ? bx1 / iw : 0);
        v0 = Lerp(ty0, ty1, ih != 0 ? (ih - by1) / ih : 0);
        v1 = Lerp(ty0, ty1, ih != 0 ? (ih - by0) / ih : 0);
    }
    TextureRect out;
    out.rect = Rect{u0, v0, u1 - u0, v1 - v0};
    // The corners go lower left, upper left, upper right, lower right, the order the triangles in
    // SetBackground expect.
    out.uv[0] = {u0, v0};
    out.uv[1] = {u0, v1};
    out.uv[2] = {u1, v1};
    out.uv[3] = {u1, v0};
    if (image.texture && image.texture->rotated) {
        // Stored turned a quarter in the atlas: turn each coordinate within the base rectangle.
        const Rect base = T;
        for (Vector2& p : out.uv) {
            // In a unit base rectangle the point (0.25, 0.5) becomes (0.5, 0.75): the old v gives
            // the new u, and the old u, reversed, the new v.
            const float nu = base.height != 0 ? (p.y - base.y) / base.height : 0;
            const float nv = base.width != 0 ? 1.0f - (p.x - base.x) / base.width : 0;
            p = {base.x + nu * base.width, base.y + nv * base.height};
        }
    }
    return out;
}

void WidgetRenderImage::SetBackground(const std::shared_ptr<ui::GObject>& imageObject,
                                      const std::shared_ptr<ui::GObject>& image2Object) {
    auto image = std::dynamic_pointer_cast<ui::GImage>(imageObject);
    auto image2 = std::dynamic_pointer_cast<ui::GImage>(image2Object);
    // Only the second image is optional. Before the camera has come this does nothing.
    if (!image || !_background || !_background->IsAlive() || !_camera) return;
    const Vector3 world = _background->position();
    // The camera is placed at z 0, so this z equals the far clip distance. Set the clip planes
    // first, as a later change does not move the background.
    _background->setPosition(Vector3(world.x, world.y, _camera->farClipPlane));

    auto localRect = [&](const ui::GImage& target) {
        const auto& display = target.displayObject();
        const Vector2 a = display->GlobalToLocal(_image->LocalToGlobal({0, 0}));
        const Vector2 b = display->GlobalToLocal(
            _image->LocalToGlobal({static_cast<float>(_width), static_cast<float>(_height)}));
        // A flipped display object can swap the two corners, so the smaller coordinate and the
        // absolute size are taken.
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    const TextureRect first = ComputeTextureRect(localRect(*image), *image);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv, uv2;
    for (const Vector2& p : first.uv) {
        const float x = first.rect.width != 0 ? (p.x - first.rect.x) / first.rect.width : 0;
        const float y = first.rect.height != 0 ? (p.y - first.rect.y) / first.rect.height : 0;
        // Stretches 0..1 to -1..1, so 0.25 becomes -0.5, and the quad has the same size whatever
        // part of the texture it shows.
        vertices.emplace_back(x * 2 - 1, y * 2 - 1, 0);
        uv.push_back(p);
    }
    if (image2) {
        const TextureRect second = ComputeTextureRect(localRect(*image2), *image2);
        uv2.assign(std::begin(second.uv), std::end(second.uv));
    }
    auto mesh = std::make_shared<render::Mesh>();
    mesh->setVertices(vertices);
    mesh->uv = uv;
    mesh->uv2 = uv2;
    mesh->colors.assign(4, Color{1, 1, 1, 1});
    // Two triangles that share the diagonal from corner 0 to corner 2.
    mesh->setTriangles({0, 1, 2, 2, 3, 0});
    auto filter = _background->GetComponent<render::MeshFilter>();
    // Components are added on the first call and reused later, when just the mesh and material are
    // replaced.
    if (!filter) filter = _background->AddComponent<render::MeshFilter>();
    filter->sharedMesh = mesh;
    auto renderer = _background->GetComponent<render::MeshRenderer>();
    if (!renderer) renderer = _background->AddComponent<render::MeshRenderer>();
    renderer->shadowCastingMode = render::ShadowCastingMode::Off;
    renderer->receiveShadows = false;
    // A new material for each call, so a second texture from an earlier call does not linger when
    // image2 is now missing.
    auto material = std::make_shared<render::Material>(kBackgroundShader);
    if (image->texture) material->SetTexture("_MainTex", image->texture->nativeTexture());
    if (image2 && image2->texture) material->SetTexture("_Tex2", image2->texture->nativeTexture());
    renderer->setSharedMaterial(material);
}

// Calls Release directly, because Dispose uses shared_from_this, which throws once the last
// shared_ptr is gone.
WidgetRenderImage::~WidgetRenderImage() { Release(); }

void WidgetRenderImage::Dispose() {
    if (disposed_) return;
    auto keep = shared_from_this();  // the hook may hold the last reference
    Release();
}

void WidgetRenderImage::Release() {
    if (disposed_) return;
    // Set first, so that a call coming back in during the teardown returns at once.
    disposed_ = true;
    renderStepOn_ = false;
    std::erase_if(Watched(), [this](const std::shared_ptr<WidgetRenderImage>& w) { return w.get() == this; });
    // Takes the root, the background and a model already placed with it, as they are all below the
    // camera.
    if (_cameraNode && _cameraNode->IsAlive()) engine::Object::Destroy(_cameraNode);
    if (_model && _model->IsAlive()) engine::Object::Destroy(_model);  // a model that never got a camera
    if (_renderTexture) {
        _renderTexture->Release();
        engine::Object::DestroyImmediate(_renderTexture);
        _renderTexture.reset();
    }
    if (mainLight) {
        auto& use = LightUse();
        // The order of the tests matters: the count drops only if this is the light being counted,
        // and the light goes on only when the last holder leaves and its node still exists.
        if (use.holders > 0 && use.light.lock() == mainLight && --use.holders == 0 && mainLight->IsAlive())
            mainLight->SetActive(true);
        mainLight.reset();
    }
    if (_image) {
        _image->texture.reset();
        _image->Dispose();
    }
}

void WidgetRenderImage::Destroy() {
    renderStepOn_ = false;
    Dispose();
}

}  // namespace stalwyn
