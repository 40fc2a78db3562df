#pragma once
// The blended values of every volume component type, as one evaluation of the volumes left them.
#include <map>
#include <memory>
#include <string_view>
#include <typeindex>

#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

class VolumeStack {
public:
    /// The blended component of type T (its initial values until a volume overrides them).
    template <class T>
    T& GetComponent() {
        auto it = components_.find(typeid(T));
        if (it == components_.end()) {
            auto made = std::make_unique<T>();
            Entry e{made->CreateDefault(), std::move(made)};
            it = components_.emplace(typeid(T), std::move(e)).first;
        }
        return static_cast<T&>(*it->second.state);
    }
    /// The blended component with that type name, or null when none of the type was blended or
    /// asked for yet.
    VolumeComponent* Find(std::string_view typeName);

    /// The blended component of the same type as `like`.
    VolumeComponent& ComponentLike(const VolumeComponent& like);
    /// Puts every component back to its initial values, nothing overridden.
    void Reset();

private:
    struct Entry {
        std::unique_ptr<VolumeComponent> initial;  // the values a reset goes back to
        std::unique_ptr<VolumeComponent> state;
    };
    std::map<std::type_index, Entry> components_;
};

}  // namespace stalwyn::render
