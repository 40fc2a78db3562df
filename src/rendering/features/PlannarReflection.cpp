/*
 * Turns a node into a flat mirror by rendering the scene a second time from a reflected viewpoint.
 * Awake ties the component's enabled state to the planar-reflection switch; enabling then creates
 * the hidden camera, takes the texture and subscribes to camera starts, and disabling undoes all
 * of that. For the main camera, BeginCamera changes global render state, lets
 * SetupReflectionCamera derive the matrices from the two static helpers, renders, and puts the
 * state back. The callbacks hold weak references, so a subscription alone does not keep the
 * component alive.
 */
#include "rendering/features/PlannarReflection.h"

#include <cmath>

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderingLodState.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/GL.h"
#include "platform/render/pipeline/RenderPipeline.h"

namespace stalwyn::rendering {

using render::RenderPipeline;

namespace {
constexpr const char* kHeightFog = "_ENABLE_HEIGHTFOG";
}

// The normal must have unit length, or the result also scales. With n = (0, 1, 0) and p = (0, 2,
// 0), d is 2, the y scale becomes -1 and the y translation 4, so a point at height 5 lands at -5 +
// 4 = -1, as far below the plane as it was above.
Matrix4x4 PlannarReflection::ReflectionMatrix(Vector3 n, Vector3 p) {
    const float d = glm::dot(n, p);
    Matrix4x4 r(1.0f);
    // Column-major: r[col][row]. Upper 3 x 3 = I - 2 n n^T, translation = 2 d n.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) r[col][row] = (col == row ? 1.0f : 0.0f) - 2.0f * n[col] * n[row];
    r[3][0] = 2.0f * d * n.x;
    r[3][1] = 2.0f * d * n.y;
    r[3][2] = 2.0f * d * n.z;
    return r;
}

// Planes transform by the inverse transpose of the matrix that moves points. If the matrix only
// shifts y by -3 and the plane is y = 1, (0, 1, 0, -1) becomes (0, 1, 0, 2), which is zero at
// camera height -2, exactly where world height 1 ends up.
Vector4 PlannarReflection::CameraSpacePlane(const Matrix4x4& worldToCamera, Vector3 n, Vector3 p) {
    return glm::transpose(glm::inverse(worldToCamera)) * Vector4(n, -glm::dot(n, p));
}

void PlannarReflection::Awake() {
    auto self = std::weak_ptr<PlannarReflection>(sharedAs<PlannarReflection>());
    switchId_ = render::RenderingLodState::AddPlanarReflectionChanged([self](bool on) {
        auto reflection = self.lock();
        if (!reflection) return;
        reflection->setEnabled(on);
        if (!on) return;
        // Renderers turned off with the component at its creation return with it.
        for (auto& weak : reflection->hiddenAtCreation_)
            if (auto r = weak.lock()) r->setEnabled(true);
        reflection->hiddenAtCreation_.clear();
    });
    // The callback reports only later changes, so the switch's present state is applied by hand
    // here.
    const bool on = render::RenderingLodState::planarReflectionEnabled();
    if (node())
        for (const auto& r : node()->GetComponentsInChildren<render::Renderer>(false)) {
            // Only renderers that were on are remembered; one already off before creation must not
            // appear when the switch returns.
            if (!on && r->enabled()) hiddenAtCreation_.push_back(r);
            r->setEnabled(on);
        }
    setEnabled(on);
}

void PlannarReflection::OnDestroy() {
    render::RenderingLodState::RemovePlanarReflectionChanged(switchId_);
    switchId_ = 0;
}

void PlannarReflection::OnEnable() {
    cameraNode_ = engine::Node::Create("myCamera");
    _reflectionCamera = cameraNode_->AddComponent<engine::Camera>();
    cameraNode_->setName("__ReflectCamera__");
    _reflectionCamera->cameraType = engine::Camera::Type::Reflection;
    // The camera has to exist before its target, options and callback are set below, and
    // BeginCamera drives it by an explicit Render.
    _reflectionCamera->setEnabled(false);  // renders only when asked
    _reflectionCamera->renderShadows = false;
    // TexSize is read only when a texture is taken, so a new size shows after the component is
    // disabled and enabled again. Sizes of zero or less become 1.
    if (!_reflectionRT) {
        render::RenderTextureDescriptor d{std::max(1, TexSize.x), std::max(1, TexSize.y), 16, render::GraphicsFormat::Default,
                                          engine::FilterMode::Bilinear, 1};
        d.useMipMap = true;
        _reflectionRT = RenderPipeline::pool().Get(d);
        _reflectionRT->setName("__reflectRT__");
    }
    _reflectionCamera->targetTexture = _reflectionRT;
    _reflectionCamera->requiresDepthOption = engine::Camera::CameraOverrideOption::On;
    _reflectionCamera->requiresColorOption = engine::Camera::CameraOverrideOption::On;
    // The binding is made once per enable, not per frame. The SSPR pass publishes its own result
    // under this same name.
    render::Shader::SetGlobalTexture("_ReflectionTex", _reflectionRT);
    auto self = std::weak_ptr<PlannarReflection>(sharedAs<PlannarReflection>());
    beginId_ = RenderPipeline::AddBeginCameraRendering([self](engine::Camera& camera) {
        if (auto reflection = self.lock()) reflection->BeginCamera(camera);
    });
}

void PlannarReflection::OnDisable() {
    // The callback goes first so that no camera start can reach a half-dismantled component. The
    // camera that targets the texture goes before the texture returns to the pool.
    RenderPipeline::RemoveCallback(beginId_);
    beginId_ = 0;
    if (cameraNode_) engine::Object::DestroyImmediate(cameraNode_);
    cameraNode_.reset();
    _reflectionCamera.reset();
    if (_reflectionRT) RenderPipeline::pool().Release(_reflectionRT);
    _reflectionRT.reset();
}

// Rendering the mirror is itself a camera render; rejecting the Reflection type keeps it from
// starting another one inside itself.
void PlannarReflection::BeginCamera(engine::Camera& camera) {
    if (camera.cameraType == engine::Camera::Type::Preview || camera.cameraType == engine::Camera::Type::Reflection)
        return;
    const auto main = engine::Camera::main();
    if (main.get() != &camera || !_reflectionCamera || !node()) return;
    // The keyword is global, so its state is read before it is switched off and restored after the
    // render.
    const bool heightFog = render::Shader::IsKeywordEnabled(kHeightFog);
    if (ExcludeHeightFog) render::Shader::DisableKeyword(kHeightFog);
    // The winding the frame had (another mirror may have inverted it) comes back afterwards.
    const bool culling = render::GL::invertCulling;
    // A reflection reverses handedness, so front faces arrive with the opposite winding and would
    // be culled without this.
    render::GL::invertCulling = true;
    SetupReflectionCamera(camera);
    auto reflection = _reflectionCamera;  // the render's callbacks may disable this component
    reflection->Render();
    render::GL::invertCulling = culling;
    if (ExcludeHeightFog) {
        if (heightFog)
            render::Shader::EnableKeyword(kHeightFog);
        else
            render::Shader::DisableKeyword(kHeightFog);
    }
}

void PlannarReflection::SetupReflectionCamera(const engine::Camera& view) {
    engine::Camera& r = *_reflectionCamera;
    r.SetAspect(view.aspect());
    r.fieldOfView = view.fieldOfView;
    r.farClipPlane = view.farClipPlane;
    r.nearClipPlane = view.nearClipPlane;
    r.cullingMask = RenderLayerMask;
    r.backgroundColor = BackgroundColor;
    r.clearFlags = ClearType;
    r.depthTextureMode = 1;  // depth
    engine::Node& plane = *node();
    const Vector3 n = plane.up();
    // The rightmost factor acts first: a world point is mirrored about the plane and then seen by
    // the viewer's own matrix.
    const Matrix4x4 worldToCamera = view.worldToCameraMatrix() * ReflectionMatrix(n, plane.position());
    r.SetWorldToCameraMatrix(worldToCamera);
    // A viewer exactly at the mirror's height would put the clip plane through the eye.
    const float viewHeight = view.node() ? view.node()->position().y : 0.0f;
    // The node itself is moved and stays moved. With the plane at 2 and the eye at 2.00005, the
    // gap of 0.00005 is under the limit and the plane goes to 2.001; next frame the gap is
    // 0.00095, so it does not creep further. The clip plane below reads the new position.
    if (std::abs(viewHeight - plane.position().y) < 0.0001f)
        plane.setPosition(plane.position() + Vector3(0.0f, 1.0f, 0.0f) * 0.001f);
    // The camera still carries the oblique projection of the previous frame. Resetting it, after
    // the lens values are copied, gives the new clip plane an ordinary projection to start from.
    r.ResetProjectionMatrix();
    r.SetProjectionMatrix(r.CalculateObliqueMatrix(CameraSpacePlane(worldToCamera, n, plane.position())));
}

void RegisterPlannarReflectionType() {
    // The enum belongs to the camera, not to this component, so it is registered only if the
    // registry does not know it yet.
    if (reflect::TypeRegistry::Get().FindEnum(typeid(engine::Camera::ClearFlags)) == nullptr)
        reflect::Enum<engine::Camera::ClearFlags>("CameraClearFlags")
            .Value("Skybox", engine::Camera::ClearFlags::Skybox)
            .Value("SolidColor", engine::Camera::ClearFlags::SolidColor)
            .Value("Depth", engine::Camera::ClearFlags::Depth)
            .Value("Nothing", engine::Camera::ClearFlags::Nothing);
    // TexSize goes through a getter and setter because its own type is converted to and from
    // glm::ivec2; the other members are exposed directly.
    reflect::Class<PlannarReflection>("PlannarReflection")
        .Base<engine::Component>()
        .Property(
            "TexSize", [](PlannarReflection& p) { return glm::ivec2(p.TexSize.x, p.TexSize.y); },
            [](PlannarReflection& p, glm::ivec2 size) { p.TexSize = {size.x, size.y}; })
        .Field("ShowReflectCam", &PlannarReflection::ShowReflectCam)
        .Field("RenderLayerMask", &PlannarReflection::RenderLayerMask)
        .Field("ClearType", &PlannarReflection::ClearType)
        .Field("BackgroundColor", &PlannarReflection::BackgroundColor)
        .Field("ExcludeHeightFog", &PlannarReflection::ExcludeHeightFog);
}

}  // namespace stalwyn::rendering
