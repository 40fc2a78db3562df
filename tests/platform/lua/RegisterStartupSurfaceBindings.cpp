// The start-up classes, and the network classes registered with them, join the surface the
// test checks before any test runs.
#include "startup/RegisterStartupLua.h"

namespace {

const bool registered = [] {
    stalwyn::RegisterStartupLua();
    return true;
}();

}  // namespace
