/*
 * Tracks enabled volumes and blends their profiles into a stack. Register and Unregister maintain
 * two parallel lists, weak pointers to test lifetime and raw pointers for cheap access, which must
 * change together. Blend resets the stack, sorts the live volumes by priority, then lets each one
 * move the values left by those before it.
 */
#include "platform/render/volume/VolumeManager.h"

#include <algorithm>
#include <typeinfo>

#include <glm/glm.hpp>

#include "platform/engine/Node.h"
#include "platform/render/volume/Volume.h"

namespace stalwyn::render {

VolumeManager& VolumeManager::instance() {
    static VolumeManager manager;
    return manager;
}

void VolumeManager::Register(Volume& volume) {
    // A repeated registration is ignored and keeps the volume's first place, which decides ties in
    // priority.
    auto self = volume.sharedAs<Volume>();
    for (const auto& v : volumes_)
        if (v.lock() == self) return;
    volumes_.push_back(self);
    raw_.push_back(&volume);
}

void VolumeManager::Unregister(Volume& volume) {
    // Walks backwards so an erase does not shift entries still to be visited; expired entries are
    // dropped along the way.
    for (size_t i = volumes_.size(); i-- > 0;)
        if (volumes_[i].expired() || raw_[i] == &volume) {
            volumes_.erase(volumes_.begin() + static_cast<std::ptrdiff_t>(i));
            raw_.erase(raw_.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

std::vector<std::shared_ptr<Volume>> VolumeManager::volumes() const {
    std::vector<std::shared_ptr<Volume>> out;
    for (const auto& v : volumes_)
        if (auto locked = v.lock(); locked && locked->IsAlive()) out.push_back(std::move(locked));
    return out;
}

// With no position, Blend skips local volumes.
void VolumeManager::Update(VolumeStack& stack, int layerMask) { Blend(stack, layerMask, nullptr); }

void VolumeManager::Update(VolumeStack& stack, int layerMask, Vector3 position) { Blend(stack, layerMask, &position); }

namespace {
/// How much of a local volume applies at `p`: 1 inside its box, fading to 0 over the blend
/// distance outside it.
float LocalFactor(const Volume& volume, Vector3 p) {
    // The distance is measured per axis from the box's faces. With size 2 and a point 3 away along
    // x, half is 1 and d.x is 2; a blend distance of 4 then gives 0.5.
    const Vector3 half = glm::abs(volume.size) * 0.5f;
    const Vector3 d = glm::max(glm::abs(p - volume.node()->position()) - half, Vector3(0.0f));
    const float distance = glm::length(d);
    if (distance <= 0.0f) return 1.0f;
    // Also keeps a zero blend distance out of the division below.
    if (!(volume.blendDistance > 0.0f) || distance >= volume.blendDistance) return 0.0f;
    return 1.0f - distance / volume.blendDistance;
}
}  // namespace

void VolumeManager::Blend(VolumeStack& stack, int layerMask, const Vector3* position) {
    stack.Reset();
    ordered_.clear();
    // Main thread only: a volume not expired stays alive through the evaluation, so its raw
    // pointer is enough (no reference count traffic per volume).
    for (size_t i = 0; i < volumes_.size(); ++i)
        if (!volumes_[i].expired() && raw_[i]->IsAlive()) ordered_.push_back(raw_[i]);
    // Ascending priority, ties in enable order (an insertion sort: stable, no allocation).
    for (size_t i = 1; i < ordered_.size(); ++i)
        for (size_t j = i; j > 0 && ordered_[j - 1]->priority > ordered_[j]->priority; --j)
            std::swap(ordered_[j - 1], ordered_[j]);
    for (Volume* volume : ordered_) {
        if (!volume->isActiveAndEnabled() || !volume->profile) continue;
        if (!volume->isGlobal && !position) continue;
        // The mask keeps the shift within 32 bits: layer 33 tests bit 1.
        const int layer = volume->node()->layer() & 31;
        if ((static_cast<unsigned>(layerMask) & (1u << layer)) == 0) continue;
        float weight = std::clamp(volume->weight, 0.0f, 1.0f);
        if (!volume->isGlobal) weight *= LocalFactor(*volume, *position);
        // Must come before the loop, which would mark parameters overridden even at zero weight.
        // The negated test skips NaN too.
        if (!(weight > 0.0f)) continue;
        for (const auto& component : volume->profile->components()) {
            if (!component->active) continue;
            VolumeComponent& state = stack.ComponentLike(*component);
            const auto& to = component->parameters();
            const auto& into = state.parameters();
            const size_t n = std::min(to.size(), into.size());
            for (size_t i = 0; i < n; ++i) {
                const VolumeParameterBase& from = *to[i];
                if (!from.overrideState) continue;
                into[i]->overrideState = true;
                // The stack's value is both start and result, so volumes accumulate: from 0, two
                // volumes of weight 0.5 aiming at 1 give 0.5, then 0.75.
                BlendLane(*into[i], from, weight);
            }
        }
    }
    // Leaves no raw pointers behind between evaluations.
    ordered_.clear();
}

}  // namespace stalwyn::render
