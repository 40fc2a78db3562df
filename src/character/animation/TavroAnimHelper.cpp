/*
 * Error forwards its text unchanged to the engine console, while Warning discards its argument.
 */
#include "character/animation/TavroAnimHelper.h"

#include "platform/device/Console.h"

namespace stalwyn::TavroAnim {

void TavroAnimHelper::Error(const std::string& info) { engine::Console::LogError(info); }

void TavroAnimHelper::Warning(const std::string&) {}

}  // namespace stalwyn::TavroAnim
