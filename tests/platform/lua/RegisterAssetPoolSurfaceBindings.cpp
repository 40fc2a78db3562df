// The material and data-asset pools join the surface the test checks before any test runs.
#include "assets/RegisterAssetPoolLua.h"

namespace {

const bool registered = [] {
    stalwyn::RegisterAssetPoolLua();
    return true;
}();

}  // namespace
