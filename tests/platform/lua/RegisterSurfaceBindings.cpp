// The surface test checks the states this program creates against the whole script surface, so
// every library's installers are added before any test runs.
#include "net/RegisterNetLua.h"

namespace {

const bool registered = [] {
    stalwyn::RegisterNetLua();
    return true;
}();

}  // namespace
