// The engine libraries whose ticks this program's tests run, as the client context runs them.
#include "platform/pkg/PackagesLibrary.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

const bool started = test::StartLibraries({&pkg::PackagesLibrary()});

}  // namespace
}  // namespace stalwyn
