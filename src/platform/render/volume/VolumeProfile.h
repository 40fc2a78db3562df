#pragma once
// A set of volume components, at most one per type: what a volume contributes to the blend.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/ScriptableObject.h"
#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

class VolumeProfile : public engine::ScriptableObject {
public:
    explicit VolumeProfile(std::string name = "VolumeProfile")
        : ScriptableObject(std::move(name)) {}

    const std::vector<std::shared_ptr<VolumeComponent>>& components() const { return components_; }

    /// Adds a component of type T (all parameters overridden when `overrides`); throws
    /// std::invalid_argument when the profile already has one.
    template <class T>
    std::shared_ptr<T> Add(bool overrides = false) {
        if (Has<T>()) throw std::invalid_argument("VolumeProfile: the component is there already");
        auto component = std::make_shared<T>();
        component->SetAllOverridesTo(overrides);
        components_.push_back(component);
        return component;
    }
    /// Adds a component made elsewhere (content); throws std::invalid_argument when the profile
    /// already has one of its type.
    void AddComponent(std::shared_ptr<VolumeComponent> component) {
        for (const auto& c : components_)
            if (c->type() == component->type())
                throw std::invalid_argument("VolumeProfile: the component is there already");
        components_.push_back(std::move(component));
    }
    /// The component of type T, or null.
    template <class T>
    std::shared_ptr<T> Get() const {
        for (const auto& c : components_) {
            // Through a reference: typeid of a call (the pointer's operator*) runs it, as clang notes.
            const VolumeComponent& component = *c;
            if (typeid(component) == typeid(T)) return std::static_pointer_cast<T>(c);
        }
        return nullptr;
    }
    template <class T>
    bool TryGet(std::shared_ptr<T>& component) const {
        component = Get<T>();
        return component != nullptr;
    }
    template <class T>
    bool Has() const {
        return Get<T>() != nullptr;
    }
    template <class T>
    void Remove() {
        std::erase_if(components_, [](const auto& c) {
            const VolumeComponent& component = *c;
            return typeid(component) == typeid(T);
        });
    }

private:
    std::vector<std::shared_ptr<VolumeComponent>> components_;
};

}  // namespace stalwyn::render
