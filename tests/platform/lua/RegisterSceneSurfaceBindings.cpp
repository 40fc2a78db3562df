// The scene managers join the surface the test checks before any test runs.
#include "assets/RegisterSceneLua.h"

namespace {

const bool registered = [] {
    stalwyn::RegisterSceneLua();
    return true;
}();

}  // namespace
