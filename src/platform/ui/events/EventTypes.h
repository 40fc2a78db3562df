/*
 * Fixes the numbers of the toolkit's own event types at compile time, so using one of these
 * constants needs neither the intern table nor its lock. The table adds the same names in the same
 * order when it is built, so a type made from a name at run time compares equal to the constant
 * here.
 */
#pragma once
// The event types the toolkit raises. They have fixed numbers: their position in `kKnownNames`,
// which the intern table starts with.
#include <string_view>

#include "platform/ui/events/EventType.h"

namespace stalwyn::ui::events {

// The empty name must stay first: number 0 is what EventType treats as empty, and a
// default-constructed type carries it.
inline constexpr std::string_view kKnownNames[] = {
    "",
    "onTouchBegin",
    "onTouchMove",
    "onTouchEnd",
    "onClick",
    "onRightClick",
    "onChanged",
    "onClickItem",
    "onClickLink",
    "onScroll",
    "onSizeChanged",
    "onPositionChanged",
    "onAddedToStage",
    "onRemovedFromStage",
    "onStatusChanged",
    "onGestureBegin",
    "onGestureMove",
    "onGestureEnd",
    "onGestureAction",
};

// Known("onClick") passes indexes 0 to 3, matches at 4 and yields the type numbered 4.
consteval EventType Known(std::string_view name) {
    for (uint32_t i = 0; i < std::size(kKnownNames); ++i)
        if (kKnownNames[i] == name) return EventType::FromId(i);
    // Reaching a throw is not allowed in a constant expression, so a misspelled name stops the
    // build.
    throw "not a toolkit event type";
}

inline constexpr EventType kTouchBegin = Known("onTouchBegin");
inline constexpr EventType kTouchMove = Known("onTouchMove");
inline constexpr EventType kTouchEnd = Known("onTouchEnd");
inline constexpr EventType kClick = Known("onClick");
inline constexpr EventType kRightClick = Known("onRightClick");
inline constexpr EventType kChanged = Known("onChanged");
inline constexpr EventType kClickItem = Known("onClickItem");
inline constexpr EventType kClickLink = Known("onClickLink");
inline constexpr EventType kScroll = Known("onScroll");
inline constexpr EventType kSizeChanged = Known("onSizeChanged");
inline constexpr EventType kPositionChanged = Known("onPositionChanged");
inline constexpr EventType kAddedToStage = Known("onAddedToStage");
inline constexpr EventType kRemovedFromStage = Known("onRemovedFromStage");
inline constexpr EventType kStatusChanged = Known("onStatusChanged");
inline constexpr EventType kGestureBegin = Known("onGestureBegin");
inline constexpr EventType kGestureMove = Known("onGestureMove");
inline constexpr EventType kGestureEnd = Known("onGestureEnd");
inline constexpr EventType kGestureAction = Known("onGestureAction");

}  // namespace stalwyn::ui::events
