// The modules this program's tests run: their ticks run and their shutdowns end every test.
#include "startup/StartupModule.h"
#include "support/modules/UseModules.h"

namespace stalwyn {
namespace {

const bool used = test::UseModules({&StartupModule()});

}  // namespace
}  // namespace stalwyn
