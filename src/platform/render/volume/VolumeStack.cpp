#include "platform/render/volume/VolumeStack.h"

#include <typeinfo>

namespace stalwyn::render {

VolumeComponent& VolumeStack::ComponentLike(const VolumeComponent& like) {
    auto it = components_.find(typeid(like));
    if (it == components_.end()) it = components_.emplace(typeid(like), like.CreateDefault()).first;
    return *it->second;
}

void VolumeStack::Reset() {
    for (auto& [type, component] : components_) {
        const auto initial = component->CreateDefault();
        const auto& to = component->parameters();
        const auto& from = initial->parameters();
        for (size_t i = 0; i < to.size() && i < from.size(); ++i) {
            to[i]->SetValue(*from[i]);
            to[i]->overrideState = false;
        }
        component->active = initial->active;
    }
}

}  // namespace stalwyn::render
