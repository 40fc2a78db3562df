#include "platform/device/Console.h"
#include "platform/engine/EngineState.h"

namespace stalwyn::engine {

// Faults of game code (a throwing Update, a routine, a hook) are reported and the frame goes on,
// as a device build's engine does.
void ReportException(const std::exception& e) { Console::LogException(e); }

void ReportError(const std::string& message) { Console::LogError(message); }

}  // namespace stalwyn::engine
