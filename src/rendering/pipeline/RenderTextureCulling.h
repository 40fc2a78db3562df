#pragma once
// Demand for the camera copies from what is on screen: scene objects whose shaders sample the
// opaque or depth texture (or distort) carry a RenderTextureCullingBehaviour; the culling manager
// keeps their bounding spheres in one engine culling group, and while a sphere is visible its
// flags count in the RenderTextureRequireManager.
//
// Spheres are registered by value. Each registration is an entry of its own (two objects with
// the same sphere count twice and take back once each), and an object asks and removes with the
// sphere it registered, so one that moves or changes its radius still finds its entry.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Renderer.h"
#include "platform/render/culling/CullingGroup.h"
#include "rendering/pipeline/RenderTextureRequire.h"

namespace stalwyn::rendering {

using render::BoundingSphere;

class RenderTextureCullingManager {
public:
    using RequiredAsset = rendering::RenderTextureRequiredAsset;
    using CullingManagerInitCallback = std::function<void()>;

    static RenderTextureCullingManager& Instance();

    /// Called once by the pipeline with its asset's requirement table: builds the table's
    /// lookup, keeps it and runs the callbacks queued until now, in order.
    void Init(std::shared_ptr<RequiredAsset> asset);
    bool IsInited() const { return _renderTextureRequiredAsset != nullptr; }
    RequiredAsset* RenderTextureRequiredAsset() const { return _renderTextureRequiredAsset.get(); }
    /// Runs `callback` once Init has run.
    void DeferredInit(CullingManagerInitCallback callback);

    /// Registers a sphere with the flags it needs while visible (it starts invisible).
    void AddBoundingSphere_New(uint32_t flags, BoundingSphere sphere);
    /// Removes the latest registration of an equal sphere (with these flags, in the second
    /// form); a visible one takes its flags back. An unknown sphere is ignored.
    void RemoveBoundingSphere_New(BoundingSphere sphere);
    void RemoveBoundingSphere_New(BoundingSphere sphere, uint32_t flags);
    /// Whether an equal registered sphere is visible (false when none is registered).
    bool GetVisiblity(BoundingSphere sphere);
    /// The camera the culling group tests against (kept weakly).
    void SetCullingGroupCamera(const std::shared_ptr<engine::Camera>& camera);
    /// Forgets every sphere (taking back the flags of visible ones) and disposes the group.
    void Dispose();

    int cullingRefCount() const { return _cullingRefCount; }
    bool hasCullingGroup() const { return _cullingGroup != nullptr; }
    /// Everything back to before the first Init (client shutdown).
    void Reset();

private:
    void OnStateChanged(const render::CullingGroupEvent& e);
    /// A group whose camera is gone follows the main camera again.
    void EnsureCamera();
    void RemoveAt(size_t index);

    std::shared_ptr<render::CullingGroup> _cullingGroup;
    int _cullingRefCount = 0;
    std::vector<BoundingSphere> _boundingSpheres;
    std::vector<uint32_t> _rtRequireModeList;
    std::vector<char> _visiblityList;
    std::vector<CullingManagerInitCallback> _unInitedCullingList;
    std::weak_ptr<engine::Camera> _weakRefCamera;
    std::shared_ptr<RequiredAsset> _renderTextureRequiredAsset;
};

/// Marks a scene object whose renderers need render textures while it is on screen.
class RenderTextureCullingBehaviour : public engine::Component {
public:
    enum class Mode { Static = 0, Dynamic = 1, Always = 2 };

    RenderTextureCullingBehaviour() : Component("RenderTextureCullingBehaviour") {}

    /// Static: a sphere of `Radius` at the node. Dynamic: the sphere around the renderers with a
    /// listed shader, every frame. Always: no culling, counted while enabled.
    Mode _Mode = Mode::Static;
    float _Radius = 1.0f;

    float Radius() const { return _Radius; }
    /// Copies the radius into the sphere.
    void setRadius(float radius);

    const BoundingSphere& boundingSphere() const { return _BoundingSphere; }
    bool visible() const { return _visible; }
    uint32_t renderTextureRequired() const { return _renderTextureRequired; }

    /// The union of the flags of the renderers' shaders in the manager's table.
    uint32_t ComputeRequired() const;
    /// The sphere around the bounds of the enabled renderers whose shader is in the table.
    BoundingSphere ComputeDynamicSphere();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartCulling(bool deferred);
    void CountAlways(bool on);

    std::vector<std::weak_ptr<render::Renderer>> _renderers;
    uint32_t _renderTextureRequired = None;
    BoundingSphere _BoundingSphere;
    bool _visible = false;
    render::Bounds _bounds;
    bool registered_ = false;
    BoundingSphere registeredSphere_;
    bool alwaysCounted_ = false;
};

void RegisterRenderTextureCullingBehaviourType();

}  // namespace stalwyn::rendering
