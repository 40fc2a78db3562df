/*
 * Looks up entries by type or by type name, adds an entry the first time a type turns up, and
 * rewinds them all. Each entry pairs a working state with an initial copy that a reset reads from.
 */
#include "platform/render/volume/VolumeStack.h"

namespace stalwyn::render {

VolumeComponent* VolumeStack::FindType(const std::type_info& type) {
    // The same type almost always has the same type_info object: compare addresses first, names
    // (which differ only across shared libraries) after.
    for (auto& e : components_)
        if (e.type == &type) return e.state.get();
    for (auto& e : components_)
        if (*e.type == type) return e.state.get();
    return nullptr;
}

VolumeComponent& VolumeStack::AddLike(const VolumeComponent& like) {
    const std::type_info& type = like.type();
    if (VolumeComponent* found = FindType(type)) return *found;
    // Two CreateDefault calls give the entry separate objects, so blending into the state leaves
    // the initial copy alone.
    components_.push_back(Entry{&type, like.CreateDefault(), like.CreateDefault()});
    // The component lives on the heap, so this reference survives later growth of the vector.
    return *components_.back().state;
}

VolumeComponent* VolumeStack::Find(std::string_view typeName) {
    for (auto& e : components_)
        if (e.state->typeName() == typeName) return e.state.get();
    return nullptr;
}

void VolumeStack::Reset() {
    for (auto& e : components_) {
        const auto& to = e.state->parameters();
        const auto& from = e.initial->parameters();
        // Parameters are paired by index, so both objects must list them in the same order.
        for (size_t i = 0; i < to.size() && i < from.size(); ++i) {
            CopyLane(*to[i], *from[i]);
            to[i]->overrideState = false;
        }
        e.state->active = e.initial->active;
    }
}

}  // namespace stalwyn::render
