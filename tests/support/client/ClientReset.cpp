// Linked into the test programs of the subsystems: every test ends with the client's modules shut
// down, as the host's client context shuts them down at exit, so one process runs them all.
#include "client/ClientModules.h"
#include "support/EngineFixture.h"

namespace {

const bool installed = [] {
    stalwyn::test::AddClientReset(&stalwyn::ShutdownClientModules);
    return true;
}();

}  // namespace
