#include "platform/render/volume/VolumeStack.h"

#include <typeinfo>

namespace stalwyn::render {

VolumeComponent& VolumeStack::ComponentLike(const VolumeComponent& like) {
    auto it = components_.find(typeid(like));
    if (it == components_.end()) it = components_.emplace(typeid(like), Entry{like.CreateDefault(), like.CreateDefault()}).first;
    return *it->second.state;
}

VolumeComponent* VolumeStack::Find(std::string_view typeName) {
    for (auto& [type, entry] : components_)
        if (entry.state->typeName() == typeName) return entry.state.get();
    return nullptr;
}

void VolumeStack::Reset() {
    for (auto& [type, entry] : components_) {
        const auto& to = entry.state->parameters();
        const auto& from = entry.initial->parameters();
        for (size_t i = 0; i < to.size() && i < from.size(); ++i) {
            to[i]->SetValue(*from[i]);
            to[i]->overrideState = false;
        }
        entry.state->active = entry.initial->active;
    }
}

}  // namespace stalwyn::render
