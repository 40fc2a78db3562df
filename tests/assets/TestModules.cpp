// The modules this program's tests run: their ticks run and their shutdowns end every test.
#include "assets/AssetsModule.h"
#include "support/modules/UseModules.h"

namespace stalwyn {
namespace {

const bool used = test::UseModules({&AssetsModule()});

}  // namespace
}  // namespace stalwyn
