/*
 * Counts render texture demand for scene objects according to whether their bounding sphere is
 * visible. A behaviour collects its renderers in Awake, looks up the flags of their shaders once
 * the manager holds its table, and registers a sphere; the culling group then reports visibility
 * changes, which the manager turns into AddRequire and DecRequire calls. Objects in Always mode
 * skip the spheres and count directly while enabled. Each added demand has to be taken back once
 * with the same flags, so both classes remember what they have counted.
 */
#include "rendering/pipeline/RenderTextureCulling.h"

#include <glm/glm.hpp>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"

namespace stalwyn::rendering {

RenderTextureCullingManager& RenderTextureCullingManager::Instance() {
    static RenderTextureCullingManager manager;
    return manager;
}

// A second call is refused only while an asset is held. With a null asset the queued callbacks
// still run, IsInited stays false and a later Init is accepted.
void RenderTextureCullingManager::Init(std::shared_ptr<RequiredAsset> asset) {
    if (_renderTextureRequiredAsset) {
        engine::Console::LogWarning("CullingManager has been inited!");
        return;
    }
    if (!asset) {
        engine::Console::LogError("Please set renderTextureRequiredByShader asset");
    } else {
        asset->RebuildLookup();
        _renderTextureRequiredAsset = std::move(asset);
    }
    // A callback may queue another: that one waits for the next Init, as it was queued late.
    auto waiting = std::move(_unInitedCullingList);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before callbacks
    // can add to it.
    _unInitedCullingList.clear();
    for (auto& callback : waiting)
        if (callback) callback();
}

// Callers check IsInited first, as Awake does: once an asset is held, Init returns before it
// reaches the queue.
void RenderTextureCullingManager::DeferredInit(CullingManagerInitCallback callback) {
    if (callback) _unInitedCullingList.push_back(std::move(callback));
}

// Tries the group's own camera, then the one remembered by SetCullingGroupCamera, and finally the
// main camera, which is remembered in turn. Without a group there is nothing to aim.
void RenderTextureCullingManager::EnsureCamera() {
    if (!_cullingGroup) return;
    auto camera = _cullingGroup->targetCamera();
    if (camera && camera->IsAlive()) return;
    camera = _weakRefCamera.lock();
    if (!camera || !camera->IsAlive()) {
        camera = engine::Camera::main();
        _weakRefCamera = camera;
    }
    _cullingGroup->setTargetCamera(camera);
}

// The group exists only while there are spheres, so the first one creates it. The three lists run
// in parallel: entry i of each belongs to sphere i, and they must grow and shrink together.
void RenderTextureCullingManager::AddBoundingSphere_New(uint32_t flags, BoundingSphere sphere) {
    if (!_cullingGroup) {
        _cullingGroup = render::CullingGroup::Create();
        _cullingGroup->onStateChanged = [this](const render::CullingGroupEvent& e) { OnStateChanged(e); };
    }
    EnsureCamera();
    _boundingSpheres.push_back(sphere);
    _rtRequireModeList.push_back(flags);
    _visiblityList.push_back(0);
    // The group gets the list after all three have grown, so an event for the new index finds its
    // flags and visibility in place.
    _cullingGroup->SetBoundingSpheres(_boundingSpheres);
    ++_cullingRefCount;
}

// The event's index is a position in the list last handed to the group; one outside the current
// lists is ignored.
void RenderTextureCullingManager::OnStateChanged(const render::CullingGroupEvent& e) {
    if (e.index < 0 || static_cast<size_t>(e.index) >= _visiblityList.size()) return;
    const auto i = static_cast<size_t>(e.index);
    // Against this list's own state, so a sphere's flags count once however the group reports.
    if (e.isVisible && !_visiblityList[i]) RenderTextureRequireManager::Instance().AddRequire(_rtRequireModeList[i]);
    else if (!e.isVisible && _visiblityList[i]) RenderTextureRequireManager::Instance().DecRequire(_rtRequireModeList[i]);
    _visiblityList[i] = e.isVisible ? 1 : 0;
}

void RenderTextureCullingManager::RemoveAt(size_t i) {
    // The flags must be given back before the erase, since afterwards index i belongs to the next
    // entry.
    if (_visiblityList[i]) RenderTextureRequireManager::Instance().DecRequire(_rtRequireModeList[i]);
    const auto at = static_cast<std::ptrdiff_t>(i);
    _boundingSpheres.erase(_boundingSpheres.begin() + at);
    _rtRequireModeList.erase(_rtRequireModeList.begin() + at);
    _visiblityList.erase(_visiblityList.begin() + at);
    --_cullingRefCount;
    if (!_boundingSpheres.empty()) {
        _cullingGroup->SetBoundingSpheres(_boundingSpheres);
        return;
    }
    // The last sphere is gone. The handler is detached first so that emptying and disposing the
    // group cannot call back into the manager; the next added sphere creates a new group.
    _cullingGroup->onStateChanged = nullptr;
    _cullingGroup->SetBoundingSpheres({});
    _cullingGroup->Dispose();
    _cullingGroup.reset();
}

void RenderTextureCullingManager::RemoveBoundingSphere_New(BoundingSphere sphere) {
    // Walks from the last index down to 0; the test happens before the decrement, so the unsigned
    // index never wraps inside the body. RemoveAt shifts the lists, hence the immediate return.
    for (size_t i = _boundingSpheres.size(); i-- > 0;)
        if (_boundingSpheres[i] == sphere) return RemoveAt(i);
}

// Matching the flags as well matters when two objects share a sphere but need different textures:
// each then takes back its own demand and not the other's.
void RenderTextureCullingManager::RemoveBoundingSphere_New(BoundingSphere sphere, uint32_t flags) {
    for (size_t i = _boundingSpheres.size(); i-- > 0;)
        if (_boundingSpheres[i] == sphere && _rtRequireModeList[i] == flags) return RemoveAt(i);
}

// Being asked regularly from Update, this is also where a group whose camera has died gets a new
// one.
bool RenderTextureCullingManager::GetVisiblity(BoundingSphere sphere) {
    EnsureCamera();
    for (size_t i = 0; i < _boundingSpheres.size(); ++i)
        if (_boundingSpheres[i] == sphere) return _visiblityList[i] != 0;
    return false;
}

void RenderTextureCullingManager::SetCullingGroupCamera(const std::shared_ptr<engine::Camera>& camera) {
    // Remembered even without a group, so that EnsureCamera can hand it to one created later.
    _weakRefCamera = camera;
    if (_cullingGroup) _cullingGroup->setTargetCamera(camera);
}

// The queued callbacks, the remembered camera and the asset survive, so spheres can be added again
// straight away. A behaviour that removes its sphere afterwards finds no entry, and nothing is
// counted down twice.
void RenderTextureCullingManager::Dispose() {
    for (size_t i = 0; i < _visiblityList.size(); ++i)
        if (_visiblityList[i]) RenderTextureRequireManager::Instance().DecRequire(_rtRequireModeList[i]);
    _boundingSpheres.clear();
    _rtRequireModeList.clear();
    _visiblityList.clear();
    _cullingRefCount = 0;
    if (_cullingGroup) {
        _cullingGroup->onStateChanged = nullptr;
        _cullingGroup->Dispose();
        _cullingGroup.reset();
    }
}

void RenderTextureCullingManager::Reset() {
    Dispose();
    _unInitedCullingList.clear();
    _weakRefCamera.reset();
    _renderTextureRequiredAsset.reset();
}

// --- the behaviour -------------------------------------------------------------------------------

void RenderTextureCullingBehaviour::setRadius(float radius) {
    _Radius = radius;
    _BoundingSphere.radius = radius;
}

// Disabled renderers contribute too, unlike in ComputeDynamicSphere. Flags are joined bit by bit:
// shaders needing 1 and 3 give 3, not 4.
uint32_t RenderTextureCullingBehaviour::ComputeRequired() const {
    auto* asset = RenderTextureCullingManager::Instance().RenderTextureRequiredAsset();
    if (!asset) return None;
    uint32_t flags = None;
    for (const auto& weak : _renderers) {
        auto renderer = weak.lock();
        if (!renderer || !renderer->IsAlive()) continue;
        auto material = renderer->sharedMaterial();
        if (!material || material->shader().empty()) continue;
        uint32_t f = None;
        asset->TryGetRequired(material->shader(), f);
        flags |= f;
    }
    return flags;
}

BoundingSphere RenderTextureCullingBehaviour::ComputeDynamicSphere() {
    auto* asset = RenderTextureCullingManager::Instance().RenderTextureRequiredAsset();
    // The box starts at the first listed renderer's bounds (from an empty box at the origin it
    // would always reach out to the origin); with none it is the empty box at the origin.
    _bounds = render::Bounds{};
    bool any = false;
    for (const auto& weak : _renderers) {
        auto renderer = weak.lock();
        if (!renderer || !renderer->IsAlive() || !renderer->enabled() || !asset) continue;
        auto material = renderer->sharedMaterial();
        const ShaderRenderTextureRequiredMap* entry = nullptr;
        if (!material || !asset->TryGetEntry(material->shader(), entry)) continue;
        if (any) _bounds.Encapsulate(renderer->bounds());
        else _bounds = renderer->bounds();
        any = true;
    }
    // The length of the extents reaches the corners of the box: extents of 1, 2, 2 give a radius
    // of 3.
    return {_bounds.center, glm::length(_bounds.extents)};
}

// The renderers are gathered once, so children added later are not considered.
void RenderTextureCullingBehaviour::Awake() {
    _bounds = render::Bounds{};
    _renderers.clear();
    for (const auto& r : node()->GetComponentsInChildren<render::Renderer>(true)) _renderers.push_back(r);
    auto& manager = RenderTextureCullingManager::Instance();
    if (manager.IsInited()) {
        StartCulling(false);
        return;
    }
    // Held weakly: an object destroyed before the pipeline starts is skipped then.
    std::weak_ptr<RenderTextureCullingBehaviour> self = sharedAs<RenderTextureCullingBehaviour>();
    manager.DeferredInit([self] {
        auto behaviour = self.lock();
        if (behaviour && behaviour->IsAlive()) behaviour->StartCulling(true);
    });
}

// Runs from Awake when the table is ready, or from the manager's queue when it came later. In the
// second case OnEnable may already have passed without counting, so Always mode catches up here;
// in the first it is left to OnEnable.
void RenderTextureCullingBehaviour::StartCulling(bool deferred) {
    _renderTextureRequired = ComputeRequired();
    if (_renderTextureRequired == None) return;
    if (_Mode == Mode::Always) {
        // Counted while enabled instead of culled, whether the pipeline started first or not.
        if (deferred && isActiveAndEnabled()) CountAlways(true);
        return;
    }
    if (_Mode == Mode::Dynamic) _BoundingSphere = ComputeDynamicSphere();
    else _BoundingSphere = {node()->position(), _Radius};
    // Kept apart from _BoundingSphere, which may change later, because the manager finds entries
    // by value.
    registeredSphere_ = _BoundingSphere;
    registered_ = true;
    RenderTextureCullingManager::Instance().AddBoundingSphere_New(_renderTextureRequired, registeredSphere_);
}

// Repeated calls with the same state do nothing, so enabling, the deferred start and destruction
// can all call this without counting twice.
void RenderTextureCullingBehaviour::CountAlways(bool on) {
    if (on == alwaysCounted_ || _renderTextureRequired == None) return;
    alwaysCounted_ = on;
    if (on) RenderTextureRequireManager::Instance().AddRequire(_renderTextureRequired);
    else RenderTextureRequireManager::Instance().DecRequire(_renderTextureRequired);
}

void RenderTextureCullingBehaviour::OnEnable() {
    if (_Mode == Mode::Always && RenderTextureCullingManager::Instance().IsInited()) CountAlways(true);
}

// Only Always mode reacts; a registered sphere stays with the manager, and keeps counting while
// visible, until OnDestroy.
void RenderTextureCullingBehaviour::OnDisable() {
    if (_Mode == Mode::Always) CountAlways(false);
}

void RenderTextureCullingBehaviour::Update() {
    if (_Mode == Mode::Always) {
        _visible = isActiveAndEnabled();
        return;
    }
    // Refreshes what boundingSphere() returns; visibility is still asked with the registered
    // sphere.
    if (_Mode == Mode::Dynamic) _BoundingSphere = ComputeDynamicSphere();
    _visible = registered_ && RenderTextureCullingManager::Instance().GetVisiblity(registeredSphere_);
}

void RenderTextureCullingBehaviour::OnDestroy() {
    CountAlways(false);
    if (!registered_) return;
    registered_ = false;
    RenderTextureCullingManager::Instance().RemoveBoundingSphere_New(registeredSphere_, _renderTextureRequired);
}

void RegisterRenderTextureCullingBehaviourType() {
    using B = RenderTextureCullingBehaviour;
    reflect::Enum<B::Mode>("RenderTextureCullingBehaviour.Mode")
        .Value("Static", B::Mode::Static)
        .Value("Dynamic", B::Mode::Dynamic)
        .Value("Always", B::Mode::Always);
    reflect::Class<B>("RenderTextureCullingBehaviour")
        .Base<engine::Component>()
        .Field("_Mode", &B::_Mode)
        .Field("_Radius", &B::_Radius);
}

}  // namespace stalwyn::rendering
