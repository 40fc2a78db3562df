/*
 * Keeps a camera-filling quad in front of whichever camera is about to render. Init builds the
 * mesh and material once; from enable to disable, a camera-start callback leads through
 * HasTransformChange to the virtual SetUp, which rewrites the vertices. The sphere-scan variant
 * extends SetUp to fill the material as well.
 */
#include "rendering/features/ScreenEffect.h"

#include <cmath>

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/pipeline/Camera.h"

namespace stalwyn::rendering {

// The callback captures a plain this pointer, so it must not outlive the object, even if OnDisable
// was not called.
ScreenEffect::~ScreenEffect() { Unsubscribe(); }

// The camera must have a node; SetUp checks that first. With near 1, far 101, a 90 degree view and
// aspect 1.5, the distance is 2, the half height 2 * tan(45) = 2 and the half width 3.
std::array<Vector3, 4> ScreenEffect::QuadCorners(const engine::Camera& camera) {
    const float n = camera.nearClipPlane, f = camera.farClipPlane;
    const float d = n + (f - n) * 0.01f;
    const float hh = d * std::tan(camera.effectiveFieldOfView() * 0.5f * 3.14159265358979f / 180.0f);
    const float hw = hh * camera.aspect();
    const auto* node = camera.node();
    const Vector3 p = node->position(), r = node->right(), u = node->up(), fw = node->forward();
    return {p - r * hw - u * hh + fw * d, p - r * hw + u * hh + fw * d, p + r * hw + u * hh + fw * d,
            p + r * hw - u * hh + fw * d};
}

bool ScreenEffect::HasTransformChange(const engine::Camera&) {
    // Node transforms keep no change flag; the quad is placed for every camera.
    return true;
}

void ScreenEffect::Init() {
    mesh = std::make_shared<render::Mesh>();
    mesh->setVertices(std::vector<Vector3>(4, Vector3{0.0f}));
    // Triangles and texture coordinates rely on the corner order of QuadCorners; change them
    // together. The vertices are all zero until the first SetUp.
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    if (auto filter = node()->GetComponent<render::MeshFilter>()) filter->sharedMesh = mesh;
    material = std::make_shared<render::Material>(shader);
    if (auto renderer = node()->GetComponent<render::MeshRenderer>()) renderer->setSharedMaterial(material);
}

void ScreenEffect::OnEnable() {
    // Each instance places its own quad: every enabled one follows the cameras, and each drops
    // its own callbacks when it goes.
    beginCamera_ = render::RenderPipeline::AddBeginCameraRendering([this](engine::Camera& camera) {
        if (HasTransformChange(camera)) SetUp(camera);
    });
    ++instanceCount;
}

void ScreenEffect::OnDisable() {
    Unsubscribe();
    if (instanceCount > 0) --instanceCount;
}

void ScreenEffect::Unsubscribe() {
    // Clearing the id makes a second call harmless, as when the destructor follows OnDisable.
    if (beginCamera_) render::RenderPipeline::RemoveCallback(beginCamera_);
    beginCamera_ = 0;
}

void ScreenEffect::SetUp(engine::Camera& camera) {
    if (!mesh || !camera.node()) return;
    const auto corners = QuadCorners(camera);
    std::vector<Vector3> local(4);
    // The mesh renderer applies the node's transform again, so the world corners are first taken
    // into the node's space.
    for (size_t i = 0; i < 4; ++i) local[i] = node()->InverseTransformPoint(corners[i]);
    mesh->setVertices(std::move(local));
}

void SphereScanScreenEffect::SetUp(engine::Camera& camera) {
    // The quad is placed first; the material values are then written for each camera start, not
    // once per frame.
    ScreenEffect::SetUp(camera);
    if (material) Write(*material, node()->position(), edgeFlickerTimer);
}

void RegisterSphereScanScreenEffectType() {
    // The base type is registered before the derived one that names it.
    reflect::Class<ScreenEffect>("ScreenEffect").Base<engine::Component>().Field("shader", &ScreenEffect::shader);
    reflect::Class<SphereScanScreenEffect> effect("SphereScanScreenEffect");
    effect.Base<ScreenEffect>();
    effect.Field("volume", &SphereScanScreenEffect::volume);
    AddSphereScanFields<SphereScanScreenEffect>(effect);
}

}  // namespace stalwyn::rendering
