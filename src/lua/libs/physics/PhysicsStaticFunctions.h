#pragma once
// The scripts' physics queries: ray casts into a hit array the scripts create once and reuse, the
// same sorted by a replaceable comparer, and camera rays through screen points.
#include <memory>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/RaycastHit.h"

namespace stalwyn::engine {
class Camera;
}

namespace stalwyn {

/// A fixed-length array of hit records that casts write into; scripts index it from 0.
class RaycastHitArray {
public:
    explicit RaycastHitArray(int count) : hits_(count > 0 ? static_cast<size_t>(count) : 0) {}

    int Length() const { return static_cast<int>(hits_.size()); }
    /// The hit at `index` (0-based); std::out_of_range outside the array.
    engine::RaycastHit Get(int index) const;
    std::vector<engine::RaycastHit>& hits() { return hits_; }

private:
    std::vector<engine::RaycastHit> hits_;
};

/// Orders two hits by distance; hits without a collider compare equal to everything.
class RaycastHitComparer {
public:
    virtual ~RaycastHitComparer() = default;
    /// 0 when either hit has no collider; otherwise -1, 0 or 1 as a is nearer, as near or
    /// farther than b.
    virtual int Compare(const engine::RaycastHit& a, const engine::RaycastHit& b) const;
};

class PhysicsStaticFunctions {
public:
    /// Upper bound of CreateRaycastHits: a script's typo must not allocate gigabytes.
    static constexpr int MaxRaycastHits = 4096;

    /// A new array of `count` empty hits (0 for a negative count); std::invalid_argument above
    /// MaxRaycastHits.
    static std::shared_ptr<RaycastHitArray> CreateRaycastHits(int count);
    /// Casts into `hits` with the mask of layer (layerMask AND 31) and trigger mode 0 (global
    /// setting), 1 (ignore triggers) or 2 (hit triggers); `count` receives the hits written.
    /// Hits past `count` keep what they held. Returns `hits`.
    static std::shared_ptr<RaycastHitArray> RaycastNonAlloc(const Ray& ray, const std::shared_ptr<RaycastHitArray>& hits,
                                                             int& count, float maxDistance, int layerMask,
                                                             int queryTriggerInteraction);
    /// RaycastNonAlloc, then the first `count` hits ordered by the comparer.
    static std::shared_ptr<RaycastHitArray> RaycastNonAllocSort(const Ray& ray,
                                                                const std::shared_ptr<RaycastHitArray>& hits,
                                                                int& count, float maxDistance, int layerMask,
                                                                int queryTriggerInteraction);
    /// The camera's ray through the screen point (x, y, z); std::invalid_argument without a camera.
    static Ray GetRay(const std::shared_ptr<engine::Camera>& camera, float x, float y, float z);

    /// The comparer RaycastNonAllocSort uses, created at first use; scripts may replace it (null
    /// restores a fresh default one).
    static std::shared_ptr<RaycastHitComparer> GetRaycastHitComparer();
    static void SetRaycastHitComparer(std::shared_ptr<RaycastHitComparer> comparer);

    /// Orders the first `count` entries with `comparer`, keeping equal ones in their order. An
    /// insertion sort: the comparer treats hits without a collider as equal to everything, which
    /// is no strict ordering, and this sort stays within the range whatever the comparer answers.
    static void SortHits(std::vector<engine::RaycastHit>& hits, int count, const RaycastHitComparer& comparer);

private:
    static inline std::shared_ptr<RaycastHitComparer> raycastHitComparer;
};

}  // namespace stalwyn
