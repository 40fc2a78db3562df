#pragma once
// The sequence's own event clips (track kind "PlayableTrack", which binds nothing): subtitles and
// messages raised to the instance's script event callbacks, and sounds played through the audio
// component.
//
// Operations (key: display name, arguments):
//   "No-op": nothing.
//   "Subtitle" ("字幕", id): StartSubtitle (0) at the clip's start, EndSubtitle (1) at its end.
//   "SendMessage" (eventName, param): SendMessage (2) at the start.
//   "PlaySound" (event): plays the sound at the start; at the end "pauses" the sound named after
//     the "+" of the argument, which the audio component only warns about. Sounds play only in
//     play mode.
// The events reach the TimeLineLuaBehaviour on the director's node, whose callbacks receive
// (director, type, the arguments joined with ", "); without one nothing is raised.
#include <memory>
#include <string_view>

#include "sequences/events/EventClips.h"

namespace stalwyn {

class UIEvent : public IEventHandler {
public:
    static constexpr int kStartSubtitle = 0;
    static constexpr int kEndSubtitle = 1;
    static constexpr int kSendMessage = 2;

    const OperationTable& Ops() const override { return ops(); }
    static const OperationTable& ops();
};

class EventBehaviour : public BaseEventBehaviour {
public:
    const IEventHandler& Handler() const override { return handler_; }

private:
    UIEvent handler_;
};

class EventClip : public BaseEventClip<EventBehaviour> {
public:
    /// Registers the track kind "PlayableTrack" that holds these clips (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
