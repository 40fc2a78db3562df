// WidgetManager's models in render textures, UI models and skeletal avatars in graphs.
#include <memory>

#include "assets/templates/TemplateLoader.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "platform/render/lighting/Light.h"
#include "platform/ui/widgets/elements/GGraph.h"
#include "platform/ui/widgets/elements/GLoader.h"
#include "ui/WidgetManager.h"
#include "ui/blur/UIBlurManager.h"
#include "ui/graph/UiNodeWrapper.h"
#include "ui/models/SkeletalAvatarBehaviour.h"
#include "ui/models/UIModel3D.h"
#include "ui/models/WidgetRenderImage.h"

namespace stalwyn {

namespace {

using NodePtr = WidgetManager::NodePtr;
using GraphPtr = WidgetManager::GraphPtr;

// Tested before contentRequestVersion is touched, so a null or disposed graph is left alone.
bool Usable(const GraphPtr& graph) { return graph && !graph->isDisposed(); }

// Gives null for a null or destroyed node and for one without the component, which lets the
// skeletal calls below take any node.
std::shared_ptr<SkeletalAvatarBehaviour> AvatarOf(const NodePtr& node) {
    return node && node->IsAlive() ? node->GetComponent<SkeletalAvatarBehaviour>() : nullptr;
}

/// The avatar the graph shows, when `match` accepts it.
template <class Match>
NodePtr ShownAvatar(const GraphPtr& graph, Match match) {
    if (!graph->gowrapper) return nullptr;
    auto node = graph->gowrapper->wrapTarget();
    auto avatar = AvatarOf(node);
    return avatar && match(*avatar) ? node : nullptr;
}

// Flips by negating x: scale 2 with flip gives (-2, 2, 2).
Vector3 AvatarScale(float scale, bool flip) { return Vector3(flip ? -scale : scale, scale, scale); }

/// Step 3 of showing an avatar: the graph owns it, its wrapper (no material copies) is in. What
/// the graph showed before goes, as with the other content: its wrapper owns its node.
void InstallAvatar(const GraphPtr& graph, const std::shared_ptr<SkeletalAvatarBehaviour>& avatar) {
    // AddBoneEffect reads this to find the wrapper whose renderers it must refresh.
    avatar->ownerGraph = graph;
    if (auto shown = graph->nativeObject()) {
        // Cleared before the disposal, so the graph does not go on pointing at a wrapper that is
        // gone.
        graph->gowrapper = nullptr;
        shown->Dispose();
    }
    auto wrapper = std::make_shared<UiNodeWrapper>(avatar->nodeShared(), false, false);
    // The wrapper keeps this listener, so a strong reference here would hold the avatar for as
    // long as the wrapper lives.
    std::weak_ptr<SkeletalAvatarBehaviour> weak = avatar;
    wrapper->AddUpdateListener([weak] {
        if (auto a = weak.lock()) a->OnUpdateContent();
    });
    graph->SetNativeObjectGo(wrapper);
}

}  // namespace

std::shared_ptr<WidgetRenderImage> WidgetManager::AddModelRT(const GraphPtr& graph, const std::string& bundle,
                                                             const std::string& name, Vector3 pos, Vector3 rot,
                                                             bool disablePost) {
    if (!Usable(graph)) return nullptr;
    // Raising the version makes an avatar load still under way for this graph drop its result, so
    // it cannot replace the new image.
    ++graph->contentRequestVersion;
    auto image = WidgetRenderImage::Create(graph, disablePost);
    // The camera may not be there yet; the model then waits in the image and is parented on its
    // arrival. The image is returned even when the model fails to load.
    image->LoadModel(bundle, name, pos, rot);
    return image;
}

void WidgetManager::AddModelRTAsync(const GraphPtr& graph, const std::string& path, Vector3 pos, Vector3 rot,
                                    RenderImageCallBack callback, bool disablePost) {
    if (!Usable(graph)) return;
    ++graph->contentRequestVersion;
    auto image = WidgetRenderImage::Create(graph, disablePost);
    // The callback is stored in the image's own list, so a strong reference would make a cycle and
    // the image would never be freed.
    std::weak_ptr<WidgetRenderImage> weak = image;
    image->OnInitCompleted.push_back([weak, path, pos, rot, callback = std::move(callback)] {
        auto self = weak.lock();
        if (!self) return;
        // Started only after the camera has come, so the model root exists when the model arrives.
        // The caller's callback does not run when the model fails to load.
        self->LoadModelAsync(path, pos, rot, [weak, callback](NodePtr) {
            if (auto s = weak.lock(); s && callback) callback(s);
        });
    });
}

std::shared_ptr<WidgetRenderImage> WidgetManager::AddModerRTUnit(const GraphPtr& graph, const NodePtr& node,
                                                                 Vector3 pos, Vector3 rot, bool disablePost) {
    if (!Usable(graph)) return nullptr;
    ++graph->contentRequestVersion;
    auto image = WidgetRenderImage::Create(graph, disablePost);
    if (!node) return image;
    // Set before parenting, which keeps local values, so pos and rot end up relative to the model
    // root.
    node->setLocalEulerAngles(rot);
    node->setLocalPosition(pos);
    std::weak_ptr<WidgetRenderImage> weak = image;
    std::weak_ptr<engine::Node> weakNode = node;
    auto place = [weak, weakNode] {
        auto self = weak.lock();
        auto n = weakNode.lock();
        // By the time the camera comes, the image or the node may be gone, so both are checked
        // again.
        if (!self || !n || !n->IsAlive() || !self->modelRoot()) return;
        n->SetParent(self->modelRoot(), false);
        // A model that brings no light of its own gets the camera template's light.
        if (!n->GetComponentInChildren<render::Light>(true)) self->SwitchDialogLight(true);
    };
    // If the camera came during Create, the init callbacks have already run and one added now
    // would not be called, so the node is placed at once.
    if (image->modelRoot()) place();
    else image->OnInitCompleted.push_back(place);
    return image;
}

NodePtr WidgetManager::AddTimelineRT(const GraphPtr& graph, const std::string& bundle, const std::string& name,
                                     Vector3 pos, Vector3 rot) {
    if (!Usable(graph)) return nullptr;
    ++graph->contentRequestVersion;
    // The image is not handed to the caller; its pending camera load, and later the per-frame
    // list, keep it alive. It has already replaced the graph's content if the model below fails to
    // load.
    auto image = WidgetRenderImage::Create(graph);
    auto node = image->LoadModel(bundle, name, pos, rot);
    if (!node) return nullptr;
    // Cameras inside the timeline take over the main camera's viewport rectangle.
    if (auto main = CameraStaticFunction::GetMainCamera())
        for (auto& camera : node->GetComponentsInChildren<engine::Camera>(true)) camera->rect = main->rect;
    return node;
}

void WidgetManager::AddUIModel3DAsync(const std::string& path, std::function<void(std::shared_ptr<UIModel3D>)> callback) {
    TemplateLoader::LoadAndInstantiateTemplateAsync(path, [callback = std::move(callback)](NodePtr instance) {
        if (!instance) {
            // A failed load is reported with null here, unlike the asynchronous avatar load, which
            // does not call back.
            if (callback) callback(nullptr);
            return;
        }
        instance->setPosition(Vector3(400.0f, 400.0f, 400.0f));
        if (callback) callback(instance->GetComponent<UIModel3D>());
    });
}

void WidgetManager::SetRenderTexture(const std::shared_ptr<ui::GLoader>& loader,
                                     const std::shared_ptr<engine::RenderTexture>& texture) {
    if (!loader || loader->isDisposed() || !texture) return;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const Rect crop = UIBlurManager::GetOrBuild3DInUICropRegion(texture->width(), texture->height());
    auto shown = std::make_shared<ui::NTexture>();
    shown->nativeRenderTexture = texture;
    // A crop smaller than the texture needs its own uv rectangle. For a 1000 by 500 texture and a
    // crop of {100, 0, 800, 500}, the region is 800 by 500 and uvRect is {0.1, 0, 0.8, 1}; a full
    // crop leaves uvRect at its default.
    if (crop.x > 0 || crop.y > 0 || crop.width < w || crop.height < h) {
        shown->region = crop;
        shown->uvRect = Rect{crop.x / w, crop.y / h, crop.width / w, crop.height / h};
    } else {
        shown->region = Rect{0, 0, w, h};
    }
    shown->width = static_cast<int>(shown->region.width);
    shown->height = static_cast<int>(shown->region.height);
    loader->setTexture(shown);
}

NodePtr WidgetManager::AddUISkeletal(const GraphPtr& graph, const std::string& location, float scale, bool flip) {
    if (!Usable(graph)) return nullptr;
    // Raised even when the avatar already shown is kept, so that an older asynchronous load cannot
    // replace it later.
    ++graph->contentRequestVersion;
    // A match is returned as it stands; scale and flip count only for a fresh load.
    if (auto shown = ShownAvatar(graph, [&](const SkeletalAvatarBehaviour& a) { return a.assetLocation == location; }))
        return shown;
    // Loaded before the old content is removed, so a failed load leaves the graph showing what it
    // had.
    auto avatar = SkeletalAvatarBehaviour::Load(location, Vector3(0.0f), AvatarScale(scale, flip));
    if (!avatar) return nullptr;
    InstallAvatar(graph, avatar);
    return avatar->nodeShared();
}

NodePtr WidgetManager::AddUISkeletal(const GraphPtr& graph, const std::string& bundle, const std::string& name,
                                     float scale, bool flip) {
    if (!Usable(graph)) return nullptr;
    ++graph->contentRequestVersion;
    // An avatar loaded by location has empty pack and name fields, so it does not match a named
    // request and is replaced, even if it shows the same asset.
    if (auto shown = ShownAvatar(graph, [&](const SkeletalAvatarBehaviour& a) {
            return a.assetPack == bundle && a.assetName == name;
        }))
        return shown;
    auto avatar = SkeletalAvatarBehaviour::Load(bundle, name, Vector3(0.0f), AvatarScale(scale, flip));
    if (!avatar) return nullptr;
    InstallAvatar(graph, avatar);
    return avatar->nodeShared();
}

NodePtr WidgetManager::AddUISkeletalAni(const GraphPtr& graph, const std::string& location, float scale,
                                        const std::string& animation, bool loop, bool flip) {
    auto node = AddUISkeletal(graph, location, scale, flip);
    // When the avatar was already shown with this animation playing, Play lets it run on instead
    // of restarting it.
    if (node) SetSkeletalAnimation(node, animation, loop, nullptr);
    return node;
}

NodePtr WidgetManager::AddUISkeletalAni(const GraphPtr& graph, const std::string& bundle, const std::string& name,
                                        float scale, const std::string& animation, bool loop, bool flip) {
    auto node = AddUISkeletal(graph, bundle, name, scale, flip);
    if (node) SetSkeletalAnimation(node, animation, loop, nullptr);
    return node;
}

void WidgetManager::AddUISkeletalAsync(const GraphPtr& graph, const std::string& location,
                                       AddParticleAsyncCallBack callback, float scale, bool flip) {
    if (!Usable(graph)) return;
    // The number marks this request. If A takes 5 and B then takes 6, A's avatar arrives with 5
    // against 6 and is destroyed, while B's is installed, whichever finishes first.
    const uint64_t version = ++graph->contentRequestVersion;
    if (auto shown = ShownAvatar(graph, [&](const SkeletalAvatarBehaviour& a) { return a.assetLocation == location; })) {
        // Runs before this method returns, so callers must be ready for an immediate callback.
        if (callback) callback(shown);
        return;
    }
    // Weak, so that a pending load does not keep a closed graph alive.
    std::weak_ptr<ui::GGraph> weak = graph;
    SkeletalAvatarBehaviour::LoadAsync(
        location, Vector3(0.0f), AvatarScale(scale, flip),
        [weak, version, callback = std::move(callback)](std::shared_ptr<SkeletalAvatarBehaviour> avatar) {
            auto g = weak.lock();
            if (!Usable(g) || g->contentRequestVersion != version) {
                engine::Object::Destroy(avatar->nodeShared());  // superseded: its asset goes with it
                return;
            }
            InstallAvatar(g, avatar);
            if (callback) callback(avatar->nodeShared());
        });
}

void WidgetManager::SetSkeletalAnimation(const NodePtr& node, const std::string& animation, bool loop,
                                         SkeletalCompleteCallback onComplete) {
    auto avatar = AvatarOf(node);
    // Without an avatar nothing plays, and onComplete is dropped without being called.
    if (!avatar) return;
    avatar->Play(animation, loop, std::move(onComplete));
}

void WidgetManager::SetSkeletalBoneEffect(const NodePtr& node, const std::string& bone, const std::string& effectPath) {
    if (auto avatar = AvatarOf(node)) avatar->AddBoneEffect(bone, effectPath);
}

void WidgetManager::SetSkeletalAnimationSpeed(const NodePtr& node, float speed) {
    if (auto avatar = AvatarOf(node)) avatar->SetAnimationSpeed(speed);
}

// A node without an avatar gives -1 too, the same answer as for an unknown animation.
float WidgetManager::GetSkeletalAnimationDuration(const NodePtr& node, const std::string& animation) {
    auto avatar = AvatarOf(node);
    return avatar ? avatar->GetAnimationDuration(animation) : -1.0f;
}

}  // namespace stalwyn
