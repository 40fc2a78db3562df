#include "platform/render/volume/VolumeManager.h"

#include <algorithm>
#include <typeinfo>

#include "platform/engine/Node.h"
#include "platform/render/volume/Volume.h"

namespace stalwyn::render {

VolumeManager& VolumeManager::instance() {
    static VolumeManager manager;
    return manager;
}

void VolumeManager::Register(Volume& volume) {
    auto self = volume.sharedAs<Volume>();
    for (const auto& v : volumes_)
        if (v.lock() == self) return;
    volumes_.push_back(self);
}

void VolumeManager::Unregister(Volume& volume) {
    std::erase_if(volumes_, [&](const std::weak_ptr<Volume>& v) {
        auto locked = v.lock();
        return !locked || locked.get() == &volume;
    });
}

std::vector<std::shared_ptr<Volume>> VolumeManager::volumes() const {
    std::vector<std::shared_ptr<Volume>> out;
    for (const auto& v : volumes_)
        if (auto locked = v.lock(); locked && locked->IsAlive()) out.push_back(std::move(locked));
    return out;
}

void VolumeManager::Update(VolumeStack& stack, int layerMask) {
    stack.Reset();
    auto ordered = volumes();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->priority < b->priority; });
    for (const auto& volume : ordered) {
        if (!volume->isActiveAndEnabled() || !volume->isGlobal || !volume->profile) continue;
        const int layer = volume->node()->layer() & 31;
        if ((static_cast<unsigned>(layerMask) & (1u << layer)) == 0) continue;
        const float weight = std::clamp(volume->weight, 0.0f, 1.0f);
        if (!(weight > 0.0f)) continue;
        for (const auto& component : volume->profile->components()) {
            if (!component->active) continue;
            VolumeComponent& state = stack.ComponentLike(*component);
            const auto& to = component->parameters();
            const auto& into = state.parameters();
            for (size_t i = 0; i < to.size() && i < into.size(); ++i) {
                if (!to[i]->overrideState) continue;
                into[i]->overrideState = true;
                into[i]->Interp(*into[i], *to[i], weight);
            }
        }
    }
}

}  // namespace stalwyn::render
