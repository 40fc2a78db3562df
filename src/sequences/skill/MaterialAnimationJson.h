#pragma once
// A material animation written inside a sequence file's clip:
//   { "Groups": [ { "TargetRendererName": "Body", "TargetMaterialName": "Body",
//                   "Properties": [ { "ShaderName": "…", "PropertyName": "_RimColor",
//                                     "ValueType": "Color", "Curves": [ [[0, 0], [1, 1]], null, … ] } ] } ] }
// Bounded: at most 16 groups of 16 properties, 4 lanes of 64 keys each.
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "character/effects/MaterialAnimationData.h"

namespace stalwyn {

/// json::JsonError naming the key path on bad input.
std::shared_ptr<MaterialAnimationData> ReadMaterialAnimationData(const nlohmann::json& fields, std::string_view path);

}  // namespace stalwyn
