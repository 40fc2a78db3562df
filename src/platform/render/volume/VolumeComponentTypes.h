#pragma once
// Volume component types by name, for content and diagnostics: each registered type can be made
// from its class name and names its parameters, so a prefab can author a volume's profile and a
// debug tool can read a parameter back by its field name. Values go in and out as numbers (a
// switch is 1 or 0); colours and vectors are not reached this way.
//
// A type registers once, with the field names of its parameters in the order the component
// lists them (an empty name leaves that parameter out):
//
//   RegisterVolumeComponentType<Vignette>({"color", "center", "intensity", "smoothness", "rounded"});
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

struct VolumeComponentType {
    std::string name;
    std::function<std::shared_ptr<VolumeComponent>()> make;
    std::vector<std::string> fields;
};

/// Registers (or replaces) a type under the class name its components give.
void RegisterVolumeComponentType(VolumeComponentType type);
template <class T>
void RegisterVolumeComponentType(std::vector<std::string> fields) {
    RegisterVolumeComponentType({T().typeName(), [] { return std::make_shared<T>(); }, std::move(fields)});
}
/// The registered type of that class name, or null.
const VolumeComponentType* FindVolumeComponentType(std::string_view name);

/// The parameter of `component` under a field name, or null (unknown type or name).
VolumeParameterBase* FindVolumeParameter(const VolumeComponent& component, std::string_view field);
/// A number or switch parameter's value as a number (a switch is 1 or 0); none for other kinds.
std::optional<double> ReadVolumeParameter(const VolumeParameterBase& parameter);
/// Sets a number parameter (kept in its range) or a switch (any value but 0 is on) and marks it
/// overridden; false for other kinds or a value that is not a number.
bool WriteVolumeParameter(VolumeParameterBase& parameter, double value);

}  // namespace stalwyn::render
