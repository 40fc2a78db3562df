// The modules this program's tests run: the whole client, whose script surface its tests drive;
// its ticks run and its shutdowns end every test.
#include "client/ClientModules.h"
#include "support/modules/UseModules.h"

namespace stalwyn {
namespace {

const bool used = test::UseModules({&ClientModule()});

}  // namespace
}  // namespace stalwyn
