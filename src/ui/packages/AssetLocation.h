#pragma once
// An asset path as the scripts and packages write it ("Assets/Res/UI/Icon.png") to the location
// the asset package knows it by: lower-cased, without the last extension of its last segment.
#include <string>
#include <string_view>

namespace stalwyn {

std::string AssetLocationOf(std::string_view path);

}  // namespace stalwyn
