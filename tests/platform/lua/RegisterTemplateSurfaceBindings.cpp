// Template instancing and the pre-loaders join the surface the test checks before any test runs.
#include "assets/RegisterTemplateLua.h"

namespace {

const bool registered = [] {
    stalwyn::RegisterTemplateLua();
    return true;
}();

}  // namespace
