#pragma once
// Transform event clips (track kind "TransformEventTrack", which binds a node): operations that move
// the track's node in world space.
//
// Operations (key: arguments, as texts in the C locale):
//   "MoveTo" (x, y whole numbers; speed): to the grid cell (x · 0.4, 0, y · −0.56), both axes
//     arriving together at the slower axis's time; the height is always 0. Finished on the first
//     frame that begins with the node on the cell.
//   "FlyTo" (x, y): placed at (x, its height, y) at once.
//   "MoveRelative" (deltax, deltay, speedx, speedy): each frame each axis steps by its speed
//     times the frame's delta (backwards for a negative delta) until its own time |delta / speed|
//     has passed; finished once both times have passed. It moves from wherever the node is.
//   "MoveToWithHeight" (x, y, z, speed): each axis on its own to the target at the speed;
//     finished on the first frame that begins with the node on the target.
// The moves start from the node's world position when the clip first plays, which the behaviour
// appends to the arguments as three texts and keeps for later plays. An axis that has arrived is
// placed exactly on its target. A text that is not a finite number, or a clip short of arguments,
// is logged and moves nothing.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "sequences/events/EventClips.h"

namespace stalwyn {

class TransformEvent : public IEventHandler {
public:
    const OperationTable& Ops() const override { return _ops(); }
    static const OperationTable& _ops();

    /// A number written in the C locale (blanks around it and a leading "+" allowed); none
    /// unless the whole text is one finite number.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
    /// The shortest text that reads back as the same float.
    static std::string FormatFloat(float value);
};

class TransformEventBehaviour : public BaseEventBehaviour {
public:
    const IEventHandler& Handler() const override { return handler_; }
    /// The authored arguments followed by the bound node's world x, y and z (the authored ones
    /// alone without a node).
    void PrepareActualArgs() override;

private:
    TransformEvent handler_;
};

class TransformEventClip : public BaseEventClip<TransformEventBehaviour> {
public:
    /// Registers the track kind "TransformEventTrack" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
