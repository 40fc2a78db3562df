#pragma once
// The engine-log hook: subscribed to the engine's threaded log-message notification at the first
// use of Log, called on the thread that logged. Hands each message to the engine-message log while
// it exists; after Log::CloseAll it drops them.
#include <string>

#include "platform/device/Console.h"

namespace stalwyn {

void EngineLogCallback(const std::string& condition, const std::string& stackTrace,
                       engine::LogType type);

}  // namespace stalwyn
