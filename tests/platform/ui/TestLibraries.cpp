// The engine libraries whose ticks this program's tests run, as the client context runs them.
#include "platform/ui/UiToolkitLibrary.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

const bool started = test::StartLibraries({&ui::UiToolkitLibrary()});

}  // namespace
}  // namespace stalwyn
