// The scene-object classes join the surface the test checks before any test runs.
#include "assets/RegisterSceneObjectLua.h"

namespace {

const bool registered = [] {
    stalwyn::RegisterSceneObjectLua();
    return true;
}();

}  // namespace
