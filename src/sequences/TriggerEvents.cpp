/*
 * Logs around the shared listener mechanism: one hook writes an event's text payload, and the
 * Unsubscribe wrapper writes the base call's result instead of returning it.
 */
#include "sequences/TriggerEvents.h"

#include "core/log/Log.h"
#include "platform/device/Console.h"

namespace stalwyn {

void TriggerEvent::BeforeListener(const double&, const int64_t&, const std::string& text,
                                  const std::shared_ptr<engine::Object>&) {
    Log::LogInfoFormat(kLogTag, "FireEvent stringValue {0}", text);
}

void GuideBaseMoveEvent::Unsubscribe(int handle) {
    const bool held = HandleEvent::Unsubscribe(handle);
    engine::Console::Log(held ? "True" : "False");
}

}  // namespace stalwyn
