#pragma once
// The trigger listener lists of a sequence: one handle counter and one listener table for every
// trigger list, another pair for every guide-move list (see lua/HandleEvent.h).
#include <cstdint>
#include <memory>
#include <string>

#include "lua/HandleEvent.h"
#include "platform/engine/Object.h"

namespace stalwyn {

/// Payload: the trigger clip's double, 64-bit integer, text and engine object.
class TriggerEvent
    : public HandleEvent<TriggerEvent, double, int64_t, std::string, std::shared_ptr<engine::Object>> {
public:
    static constexpr const char* kEventName = "Exception";
    static constexpr const char* kLogTag = "TriggerEvent";
    static void BeforeListener(const double&, const int64_t&, const std::string& text,
                               const std::shared_ptr<engine::Object>&);
};

/// Payload: begin value, end value, normalized time.
class GuideBaseMoveEvent : public HandleEvent<GuideBaseMoveEvent, float, float, double> {
public:
    static constexpr const char* kEventName = "Exception";
    static constexpr const char* kLogTag = "GuideBaseMoveEvent";
    /// Also writes to the engine log whether the table held the handle ("True" or "False").
    void Unsubscribe(int handle);
};

}  // namespace stalwyn
