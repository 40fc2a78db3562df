#pragma once
// The blended values of every volume component type, as one evaluation of the volumes left them.
#include <typeinfo>
#include <vector>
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
        // Where the type was found last (in any stack; main thread only): a frame's many reads
        // of one type go straight to it.
        static size_t hint = 0;
        if (hint < components_.size() && components_[hint].type == &typeid(T))
            return static_cast<T&>(*components_[hint].state);
        if (VolumeComponent* found = FindType(typeid(T))) {
            for (size_t i = 0; i < components_.size(); ++i)
                if (components_[i].state.get() == found) hint = i;
            return static_cast<T&>(*found);
        }
        auto made = std::make_unique<T>();
        T& state = *made;
        components_.push_back(Entry{&typeid(T), made->CreateDefault(), std::move(made)});
        return state;
    }
    /// The blended component with that type name, or null when none of the type was blended or
    /// asked for yet.
    VolumeComponent* Find(std::string_view typeName);

    /// The blended component of the same type as `like`.
    VolumeComponent& ComponentLike(const VolumeComponent& like) {
        const std::type_info* type = &like.type();
        for (auto& e : components_)
            if (e.type == type) return *e.state;
        return AddLike(like);
    }
    /// Puts every component back to its initial values, nothing overridden.
    void Reset();

private:
    VolumeComponent* FindType(const std::type_info& type);
    VolumeComponent& AddLike(const VolumeComponent& like);

    struct Entry {
        const std::type_info* type;
        std::unique_ptr<VolumeComponent> initial;  // the values a reset goes back to
        std::unique_ptr<VolumeComponent> state;
    };
    // A handful of types: a flat list searched by type beats a tree.
    std::vector<Entry> components_;
};

}  // namespace stalwyn::render
