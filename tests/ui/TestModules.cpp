// The modules this program's tests run: their ticks run and their shutdowns end every test.
#include "ui/UiModule.h"
#include "support/modules/UseModules.h"

namespace stalwyn {
namespace {

const bool used = test::UseModules({&UiModule()});

}  // namespace
}  // namespace stalwyn
