#pragma once
// A typed group of volume parameters (one post effect's settings). A profile holds at most one
// component of each type; a stack holds the blended result of each type.
//
// Subclasses derive from VolumeComponentOf<Self>, name themselves and list their parameters:
//
//   class Vignette final : public VolumeComponentOf<Vignette> {
//   public:
//       Vignette() : VolumeComponentOf("Vignette") { AddParameters({&intensity}); }
//       FloatParameter intensity{0.0f};
//   };
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/render/volume/VolumeParameter.h"

namespace stalwyn::render {

class VolumeComponent {
public:
    VolumeComponent(const VolumeComponent&) = delete;
    VolumeComponent& operator=(const VolumeComponent&) = delete;
    virtual ~VolumeComponent() = default;

    /// The class name, as quality settings and debug tools refer to the component.
    const std::string& typeName() const { return typeName_; }
    /// An inactive component takes no part in blending.
    bool active = true;

    const std::vector<VolumeParameterBase*>& parameters() const { return parameters_; }
    void SetAllOverridesTo(bool state);

    /// A new component of the same type with its initial values.
    virtual std::unique_ptr<VolumeComponent> CreateDefault() const = 0;
    /// The component's own type, kept so the blend finds it without asking the object.
    const std::type_info& type() const { return type_ ? *type_ : typeid(*this); }

protected:
    explicit VolumeComponent(std::string typeName) : typeName_(std::move(typeName)) {}
    void AddParameters(std::initializer_list<VolumeParameterBase*> parameters) {
        // One by one: g++ 12 takes the range insert into the empty vector for a write past its
        // end (-Wstringop-overflow) in every component's constructor.
        parameters_.reserve(parameters_.size() + parameters.size());
        for (VolumeParameterBase* parameter : parameters) parameters_.push_back(parameter);
    }

    const std::type_info* type_ = nullptr;

private:
    std::string typeName_;
    std::vector<VolumeParameterBase*> parameters_;
};

template <class Derived>
class VolumeComponentOf : public VolumeComponent {
public:
    std::unique_ptr<VolumeComponent> CreateDefault() const override {
        return std::make_unique<Derived>();
    }

protected:
    explicit VolumeComponentOf(std::string typeName) : VolumeComponent(std::move(typeName)) { type_ = &typeid(Derived); }
};

}  // namespace stalwyn::render
