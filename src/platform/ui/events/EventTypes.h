#pragma once
// The event type names the toolkit raises.

namespace stalwyn::ui::events {

inline constexpr const char* kTouchBegin = "onTouchBegin";
inline constexpr const char* kTouchMove = "onTouchMove";
inline constexpr const char* kTouchEnd = "onTouchEnd";
inline constexpr const char* kClick = "onClick";
inline constexpr const char* kRightClick = "onRightClick";
inline constexpr const char* kChanged = "onChanged";
inline constexpr const char* kClickItem = "onClickItem";
inline constexpr const char* kClickLink = "onClickLink";
inline constexpr const char* kScroll = "onScroll";
inline constexpr const char* kSizeChanged = "onSizeChanged";
inline constexpr const char* kPositionChanged = "onPositionChanged";
inline constexpr const char* kAddedToStage = "onAddedToStage";
inline constexpr const char* kRemovedFromStage = "onRemovedFromStage";
inline constexpr const char* kStatusChanged = "onStatusChanged";
inline constexpr const char* kGestureBegin = "onGestureBegin";
inline constexpr const char* kGestureMove = "onGestureMove";
inline constexpr const char* kGestureEnd = "onGestureEnd";
inline constexpr const char* kGestureAction = "onGestureAction";

}  // namespace stalwyn::ui::events
