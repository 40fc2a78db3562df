/*
 * Keeps a process-wide, mutex-guarded list of component types and uses it to reach parameters by
 * field name. A lookup goes from a component's class name to its type, then from the field's index
 * to the parameter at that index. Reading and writing then go by the parameter's lane, with double
 * as the common number.
 */
#include "platform/render/volume/VolumeComponentTypes.h"

#include <cmath>
#include <limits>
#include <mutex>

namespace stalwyn::render {

namespace {

struct Types {
    std::mutex mutex;
    std::vector<std::unique_ptr<VolumeComponentType>> list;
};

Types& Registry() {
    static Types types;
    return types;
}

}  // namespace

void RegisterVolumeComponentType(VolumeComponentType type) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    // Assigns into the existing object, so pointers handed out earlier by FindVolumeComponentType
    // keep pointing at a live entry. New entries get their own allocation for the same reason:
    // growing the list does not move them.
    for (auto& known : r.list)
        if (known->name == type.name) {
            *known = std::move(type);
            return;
        }
    r.list.push_back(std::make_unique<VolumeComponentType>(std::move(type)));
}

const VolumeComponentType* FindVolumeComponentType(std::string_view name) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    for (const auto& known : r.list)
        if (known->name == name) return known.get();
    return nullptr;
}

VolumeParameterBase* FindVolumeParameter(const VolumeComponent& component, std::string_view field) {
    const VolumeComponentType* type = FindVolumeComponentType(component.typeName());
    // An empty name marks a left-out parameter, so it must never match.
    if (type == nullptr || field.empty()) return nullptr;
    const auto& parameters = component.parameters();
    // Stops at the shorter list, so a registration with too many names cannot index past the
    // parameters.
    for (size_t i = 0; i < type->fields.size() && i < parameters.size(); ++i)
        if (type->fields[i] == field) return parameters[i];
    return nullptr;
}

std::optional<double> ReadVolumeParameter(const VolumeParameterBase& parameter) {
    // The lane is set from the value type in the parameter's constructor, which is what makes
    // these static casts valid.
    switch (parameter.lane()) {
        case ParameterLane::Float: return static_cast<const VolumeParameter<float>&>(parameter).value;
        case ParameterLane::Int: return static_cast<const VolumeParameter<int>&>(parameter).value;
        case ParameterLane::Bool: return static_cast<const VolumeParameter<bool>&>(parameter).value ? 1.0 : 0.0;
        case ParameterLane::ClampedFloat: return static_cast<const ClampedParameter<float>&>(parameter).value;
        case ParameterLane::ClampedInt: return static_cast<const ClampedParameter<int>&>(parameter).value;
        default: return std::nullopt;
    }
}

bool WriteVolumeParameter(VolumeParameterBase& parameter, double value) {
    // Refuses NaN, infinities and magnitudes beyond float before anything is cast or marked
    // overridden.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) return false;
    // Whole numbers for integer parameters, inside the int range.
    const bool whole = std::trunc(value) == value && std::abs(value) <= 2147483647.0;
    switch (parameter.lane()) {
        case ParameterLane::Float:
            static_cast<VolumeParameter<float>&>(parameter).Override(static_cast<float>(value));
            return true;
        case ParameterLane::Int:
            // 2.5 is refused here, before Override, so value and override flag both stay as they
            // were.
            if (!whole) return false;
            static_cast<VolumeParameter<int>&>(parameter).Override(static_cast<int>(value));
            return true;
        case ParameterLane::Bool:
            static_cast<VolumeParameter<bool>&>(parameter).Override(value != 0.0);
            return true;
        case ParameterLane::ClampedFloat:
            // Override clamps: writing 2 to a parameter ranged 0 to 1 stores 1 and still returns
            // true.
            static_cast<ClampedParameter<float>&>(parameter).Override(static_cast<float>(value));
            return true;
        case ParameterLane::ClampedInt:
            if (!whole) return false;
            static_cast<ClampedParameter<int>&>(parameter).Override(static_cast<int>(value));
            return true;
        default: return false;
    }
}

}  // namespace stalwyn::render
