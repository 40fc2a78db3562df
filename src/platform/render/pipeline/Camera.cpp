/*
 * Keeps a process-wide list of enabled cameras and turns lens settings and the node's pose into
 * matrices for the point and ray conversions. Pixel size feeds the aspect, the aspect feeds the
 * field of view and the projection, and the projection and view matrices feed the conversions.
 * Matrices are worked out on each call, so a changed setting shows at the next call unless an
 * explicit matrix overrides it. Rendering and its observers are handed on to RenderPipeline.
 */
#include "platform/render/pipeline/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/render/pipeline/RenderPipeline.h"

namespace stalwyn::engine {

namespace {
// Weak pointers let the list refer to cameras without keeping them alive, so readers must lock
// each entry and skip the expired ones.
std::vector<std::weak_ptr<Camera>>& Enabled() {
    static std::vector<std::weak_ptr<Camera>> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(sharedAs<Camera>()); }

// Expired entries are swept out along with this camera, which keeps the list from gathering dead
// pointers.
void Camera::OnDisable() {
    std::erase_if(Enabled(), [this](const std::weak_ptr<Camera>& w) {
        auto c = w.lock();
        return !c || c.get() == this;
    });
}

// The strong pointers returned keep the cameras alive while a caller walks the result, even if one
// is disabled and leaves the list meanwhile.
std::vector<std::shared_ptr<Camera>> Camera::allCameras() {
    std::vector<std::shared_ptr<Camera>> out;
    for (auto& w : Enabled())
        if (auto c = w.lock(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

std::shared_ptr<Camera> Camera::main() {
    for (auto& c : allCameras())
        if (c->node()->CompareTag("MainCamera")) return c;
    return nullptr;
}

// Rounded, not truncated: a viewport fraction such as 0.99999988 of 1080 rows is 1080 rows.
int Camera::pixelWidth() const {
    // The lower bound of 1 keeps the divisions in aspect() and ScreenToViewportPoint away from
    // zero: a rect width of 0.5 on 1920 columns gives 960, a width of 0 gives 1.
    const int w = targetTexture ? targetTexture->width() : Screen::width();
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * rect.width)));
}

int Camera::pixelHeight() const {
    const int h = targetTexture ? targetTexture->height() : Screen::height();
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * rect.height)));
}

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// The order decides which setting wins: an explicit matrix, then orthographic, then a physical
// lens without gate fit, then perspective by field of view.
Matrix4x4 Camera::projectionMatrix() const {
    if (hasProjection_) return projectionOverride_;
    if (orthographic) {
        // orthographicSize is half the view height: size 5 at aspect 2 shows 20 by 10 units.
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    if (usePhysicalProperties && gateFit == GateFitMode::None && focalLength > 0 && sensorSize.x > 0 &&
        sensorSize.y > 0) {
        // Without a gate fit the sensor is stretched over the viewport.
        const float tx = sensorSize.x * 0.5f / focalLength, ty = sensorSize.y * 0.5f / focalLength;
        // The half-tangents become extents on the near plane: a 36 x 24 sensor at focal length 50
        // gives 0.36 and 0.24, so a near plane of 0.3 spans ±0.108 by ±0.072. The viewport's
        // aspect plays no part.
        return glm::frustum(-tx * nearClipPlane, tx * nearClipPlane, -ty * nearClipPlane, ty * nearClipPlane,
                            nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(effectiveFieldOfView()), aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) const {
    Matrix4x4 m;
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        m = glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    } else {
        m = glm::perspective(glm::radians(effectiveFieldOfView()), aspect(), nearClipPlane, farClipPlane);
    }
    // The corner of the view volume opposite the plane, in camera space; scaling the plane so
    // that this corner lands on the far plane keeps as much depth range as the plane allows.
    const auto sign = [](float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; };
    // A zero plane component gives sign 0, which puts q midway along that axis instead of at a
    // corner.
    const Vector4 q = glm::inverse(m) * Vector4(sign(clipPlane.x), sign(clipPlane.y), 1.0f, 1.0f);
    const float dot = glm::dot(clipPlane, q);
    // Written as a negated comparison so that NaN also fails it. A plane that cannot be scaled
    // leaves the ordinary projection in place.
    if (!(std::abs(dot) > 0.0f) || !std::isfinite(dot)) return m;
    // At q the clip w is 1 and dot(c, q) becomes 2, so the new z is 2 - 1 = 1, which equals w: q
    // lies on the far plane.
    const Vector4 c = clipPlane * (2.0f / dot);
    // The third row becomes c minus the fourth: clip z + w = dot(c, p), so the plane is z = -1.
    for (int col = 0; col < 4; ++col) m[col][2] = c[col] - m[col][3];
    return m;
}

// A height of 24 at focal length 50 gives 2 atan(0.24), about 27 degrees. A zero, negative or NaN
// focal length gives 180.
float Camera::FocalLengthToFieldOfView(float focal, float sensorHeight) {
    if (!(focal > 0.0f)) return 180.0f;
    return glm::degrees(2.0f * std::atan(sensorHeight * 0.5f / focal));
}

float Camera::effectiveFieldOfView() const {
    if (!usePhysicalProperties || !(focalLength > 0.0f) || !(sensorSize.x > 0.0f) || !(sensorSize.y > 0.0f))
        return fieldOfView;
    const float a = aspect();
    const float sensorAspect = sensorSize.x / sensorSize.y;
    // For a 36 x 24 sensor (aspect 1.5) in a 16:9 view, Fill fits horizontally and gives about
    // 22.9 degrees, inside the sensor's own 27, while Overscan fits vertically and keeps the 27.
    bool horizontal = false;
    switch (gateFit) {
        case GateFitMode::Horizontal: horizontal = true; break;
        case GateFitMode::Vertical: horizontal = false; break;
        case GateFitMode::Fill: horizontal = a > sensorAspect; break;      // the sensor covers the view
        case GateFitMode::Overscan: horizontal = a <= sensorAspect; break;  // the view covers the sensor
        case GateFitMode::None: break;
    }
    if (!horizontal) return FocalLengthToFieldOfView(focalLength, sensorSize.y);
    // The sensor's width fixes the horizontal half-tangent, and dividing by the aspect turns it
    // into the vertical one: 0.36 / 1.778 is 0.2025.
    const float halfTanX = sensorSize.x * 0.5f / focalLength;
    return glm::degrees(2.0f * std::atan(halfTanX / a));
}

namespace {
// An inactive node is skipped with what lies below it, but a node outside the mask is still
// entered, since its children may be on other layers. The layer range is tested before the shift
// because shifting an int by a negative count or by 32 is undefined.
void CollectVisible(Node& root, int mask, std::vector<Node*>& out) {
    root.VisitSubtree([mask, &out](const Node& node) {
        if (!node.activeInHierarchy()) return Node::Visit::Skip;
        if (node.layer() >= 0 && node.layer() < 32 && (mask & (1 << node.layer())) != 0)
            out.push_back(const_cast<Node*>(&node));
        return Node::Visit::Into;
    });
}
}  // namespace

Camera::ObserverId Camera::AddRenderObserver(RenderObserver observer) {
    return render::RenderPipeline::AddBeginCameraRendering(std::move(observer));
}

void Camera::RemoveRenderObserver(ObserverId id) { render::RenderPipeline::RemoveCallback(id); }

// Entries already in `out` are kept, so a caller that reuses the vector must clear it first.
void Camera::AppendEnabledCameras(std::vector<std::shared_ptr<Camera>>& out) {
    for (auto& w : Enabled())
        if (auto c = w.lock(); c && c->isActiveAndEnabled()) out.push_back(std::move(c));
}

std::vector<Node*> Camera::VisibleNodes(Node& root) const {
    std::vector<Node*> out;
    CollectVisible(root, cullingMask, out);
    return out;
}

void Camera::Render() { render::RenderPipeline::RenderSingleCamera(*this); }

// The pose uses position and rotation only, so the node's scale does not distort the view. The
// flip comes after the inverse: for a camera at the origin without rotation, world (0, 0, 5)
// becomes view (0, 0, -5). Without a node the pose is the identity.
Matrix4x4 Camera::worldToCameraMatrix() const {
    if (hasView_) return viewOverride_;
    // View space is right-handed looking down -Z: flip Z of the node's local space.
    const Matrix4x4 flip = glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1));
    const Node* n = node();
    const Matrix4x4 pose = n ? glm::translate(Matrix4x4(1.0f), n->position()) * glm::mat4_cast(n->rotation())
                             : Matrix4x4(1.0f);
    return flip * glm::inverse(pose);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Matrix4x4 invProj = glm::inverse(projectionMatrix());
    const Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    Vector3 viewPoint;
    if (orthographic) {
        const Vector4 p = invProj * Vector4(ndc, 0.0f, 1.0f);
        viewPoint = Vector3(p.x / p.w, p.y / p.w, -viewport.z);
    } else {
        // Direction through the pixel on the near plane, scaled to the requested depth.
        Vector4 p = invProj * Vector4(ndc, -1.0f, 1.0f);
        Vector3 dir = Vector3(p) / p.w;
        // dir.z is negative in front of the camera, so the factor brings the view z to
        // -viewport.z: with dir.z = -0.3 and a depth of 6 it is 20, giving z = -6.
        dir *= viewport.z / -dir.z;
        viewPoint = dir;
    }
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(viewPoint, 1.0f));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// The viewport's z is ignored. Taking the direction from two points one unit of depth apart serves
// both projections: the rays spread in perspective and stay parallel in orthographic.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace stalwyn::engine
