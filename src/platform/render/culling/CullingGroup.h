#pragma once
// A culling group: a set of bounding spheres that the engine tests against the frustum of the
// group's target camera once a frame (the culling library's Render-phase tick, before the
// cameras render), together with a distance band per sphere. When a sphere's visibility or band
// changes, the group calls its state-change callback with the sphere's index in the array it was
// given.
//
// The group keeps its own copy of the spheres. Giving it a new array carries each sphere's state
// over from the old array when the new array keeps the old spheres in order (spheres appended or
// taken out); a sphere whose state is not carried over is reported at the next evaluation
// whatever it turns out to be, so a listener never misses the state of a sphere.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/render/pipeline/Camera.h"

namespace stalwyn::render {

struct BoundingSphere {
    Vector3 position{0.0f};
    float radius = 0.0f;
    bool operator==(const BoundingSphere&) const = default;
};

struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    int currentDistance = 0;   // band index
    int previousDistance = 0;
    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class CullingGroup : public std::enable_shared_from_this<CullingGroup> {
public:
    using StateChanged = std::function<void(const CullingGroupEvent&)>;

    /// A new group, evaluated every frame until disposed.
    static std::shared_ptr<CullingGroup> Create();
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    /// Off: not evaluated, states kept.
    bool enabled = true;
    StateChanged onStateChanged;

    void setTargetCamera(const std::shared_ptr<engine::Camera>& camera) { camera_ = camera; }
    std::shared_ptr<engine::Camera> targetCamera() const { return camera_.lock(); }

    /// Copies the spheres; the count tested becomes their number.
    void SetBoundingSpheres(std::span<const BoundingSphere> spheres);
    /// Tests only the first `count` spheres (clamped to the array).
    void SetBoundingSphereCount(int count);
    int boundingSphereCount() const { return count_; }
    /// Band edges in ascending order: a sphere nearer than edge i (surface to reference point) is
    /// in band i; beyond the last edge it is in band size().
    void SetBoundingDistances(std::span<const float> distances);
    /// Where distances are measured from (without one: the target camera's position).
    void SetDistanceReferencePoint(Vector3 point);

    /// The last evaluation's answer for sphere `index` (false out of range).
    bool IsVisible(int index) const;
    int GetDistance(int index) const;

    /// Forgets the spheres and the callback and leaves the evaluation; the group is dead.
    void Dispose();
    bool disposed() const { return disposed_; }

    /// Tests every live group (the culling library's tick).
    static void EvaluateAll();
    /// Groups alive and evaluated.
    static size_t liveGroups();
    /// Disposes every group (library shutdown).
    static void DisposeAll();

    /// Whether a sphere is inside or touches the frustum of view-projection `viewProjection`.
    static bool SphereInFrustum(const Matrix4x4& viewProjection, const BoundingSphere& sphere);

private:
    CullingGroup() = default;
    void Evaluate();

    struct State {
        bool visible = false;
        bool known = false;  // evaluated since it got this slot
        int band = 0;
    };
    std::weak_ptr<engine::Camera> camera_;
    std::vector<BoundingSphere> spheres_;
    std::vector<State> states_;
    std::vector<float> distances_;
    std::vector<CullingGroupEvent> pending_;
    int count_ = 0;
    bool hasReference_ = false;
    Vector3 reference_{0.0f};
    bool disposed_ = false;
    uint64_t generation_ = 0;  // grows with every new array, so stale events are dropped
};

}  // namespace stalwyn::render
