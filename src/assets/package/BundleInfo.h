#pragma once
// One entry of a pre-loader queue: the asset and the legacy bundle it is in.
#include <string>

namespace stalwyn {

struct BundleInfo {
    std::string AssetsName;
    std::string AssetPackPath;
};

}  // namespace stalwyn
