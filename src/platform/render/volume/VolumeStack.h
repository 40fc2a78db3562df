#pragma once
// The blended values of every volume component type, as one evaluation of the volumes left them.
#include <map>
#include <memory>
#include <typeindex>

#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

class VolumeStack {
public:
    /// The blended component of type T (its initial values until a volume overrides them).
    template <class T>
    T& GetComponent() {
        auto it = components_.find(typeid(T));
        if (it == components_.end())
            it = components_.emplace(typeid(T), std::make_unique<T>()).first;
        return static_cast<T&>(*it->second);
    }

    /// The blended component of the same type as `like`.
    VolumeComponent& ComponentLike(const VolumeComponent& like);
    /// Puts every component back to its initial values, nothing overridden.
    void Reset();

private:
    std::map<std::type_index, std::unique_ptr<VolumeComponent>> components_;
};

}  // namespace stalwyn::render
