// The modules this program's tests run: their ticks run and their shutdowns end every test.
#include "core/CoreModule.h"
#include "support/modules/UseModules.h"

namespace stalwyn {
namespace {

const bool used = test::UseModules({&CoreModule()});

}  // namespace
}  // namespace stalwyn
