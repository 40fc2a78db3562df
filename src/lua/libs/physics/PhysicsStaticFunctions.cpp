/*
 * Runs ray casts into a hit array that the caller holds and can sort the result. A script gets an
 * array from CreateRaycastHits, passes it to a cast and reads only the first `count` entries,
 * since the later ones may stem from an earlier cast. RaycastNonAllocSort runs the plain cast
 * first and so shares its checks, then orders that prefix with the one shared comparer, which is
 * created lazily and can be swapped.
 */
#include "lua/libs/physics/PhysicsStaticFunctions.h"

#include <span>
#include <stdexcept>
#include <string>

#include "platform/render/pipeline/Camera.h"
#include "platform/physics/Physics.h"

namespace stalwyn {

engine::RaycastHit RaycastHitArray::Get(int index) const {
    if (index < 0 || index >= Length())
        throw std::out_of_range("hit index " + std::to_string(index) + " outside an array of " +
                                std::to_string(Length()));
    return hits_[static_cast<size_t>(index)];
}

int RaycastHitComparer::Compare(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
    if (!a.collider || !b.collider) return 0;
    if (a.distance < b.distance) return -1;
    if (a.distance > b.distance) return 1;
    return 0;
}

std::shared_ptr<RaycastHitArray> PhysicsStaticFunctions::CreateRaycastHits(int count) {
    if (count > MaxRaycastHits)
        throw std::invalid_argument("CreateRaycastHits: " + std::to_string(count) + " hits, at most " +
                                    std::to_string(MaxRaycastHits));
    return std::make_shared<RaycastHitArray>(count);
}

std::shared_ptr<RaycastHitArray> PhysicsStaticFunctions::RaycastNonAlloc(const Ray& ray,
                                                                         const std::shared_ptr<RaycastHitArray>& hits,
                                                                         int& count, float maxDistance, int layerMask,
                                                                         int queryTriggerInteraction) {
    if (!hits) throw std::invalid_argument("RaycastNonAlloc: no hit array");
    if (queryTriggerInteraction < 0 || queryTriggerInteraction > 2)
        throw std::invalid_argument("RaycastNonAlloc: trigger mode " + std::to_string(queryTriggerInteraction) +
                                    " (0, 1 or 2)");
    // The argument is a layer number, not a mask.
    const int mask = static_cast<int>(1u << (static_cast<unsigned>(layerMask) & 31u));
    // Layer 8 gives the mask 1 << 8 = 256, and 40 wraps to the same layer because 40 & 31 = 8. The
    // span covers the whole array, so its length is the room the cast has for hits.
    count = physics::Physics::RaycastNonAlloc(ray, std::span<engine::RaycastHit>(hits->hits()), maxDistance, mask,
                                              static_cast<physics::QueryTriggerInteraction>(queryTriggerInteraction));
    return hits;
}

std::shared_ptr<RaycastHitArray> PhysicsStaticFunctions::RaycastNonAllocSort(
    const Ray& ray, const std::shared_ptr<RaycastHitArray>& hits, int& count, float maxDistance, int layerMask,
    int queryTriggerInteraction) {
    RaycastNonAlloc(ray, hits, count, maxDistance, layerMask, queryTriggerInteraction);
    // The cast has already thrown on a null array, so `hits` can be dereferenced here.
    SortHits(hits->hits(), count, *GetRaycastHitComparer());
    return hits;
}

void PhysicsStaticFunctions::SortHits(std::vector<engine::RaycastHit>& hits, int count,
                                      const RaycastHitComparer& comparer) {
    // A negative count sorts nothing, and a count above the array's length is cut to it, so the
    // loops cannot index past the end.
    const size_t n = std::min(hits.size(), count > 0 ? static_cast<size_t>(count) : size_t{0});
    for (size_t i = 1; i < n; ++i) {
        // Swaps only on a positive answer, which is what keeps equal hits in order. Distances 5,
        // 2, 3 become 2, 5, 3 and then 2, 3, 5. With the default comparer an entry without a
        // collider answers 0, so no hit moves past it.
        for (size_t j = i; j > 0 && comparer.Compare(hits[j - 1], hits[j]) > 0; --j) std::swap(hits[j - 1], hits[j]);
    }
}

Ray PhysicsStaticFunctions::GetRay(const std::shared_ptr<engine::Camera>& camera, float x, float y, float z) {
    if (!camera || !camera->IsAlive()) throw std::invalid_argument("GetRay: no camera");
    return camera->ScreenPointToRay(Vector3(x, y, z));
}

std::shared_ptr<RaycastHitComparer> PhysicsStaticFunctions::GetRaycastHitComparer() {
    if (!raycastHitComparer) raycastHitComparer = std::make_shared<RaycastHitComparer>();
    return raycastHitComparer;
}

void PhysicsStaticFunctions::SetRaycastHitComparer(std::shared_ptr<RaycastHitComparer> comparer) {
    raycastHitComparer = std::move(comparer);
}

}  // namespace stalwyn
