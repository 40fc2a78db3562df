#pragma once
// What every player of clips outside an animator's own state machine does with the events the
// playback passes: a clip played by a layer player or a sequence raises its events on the node's
// animator exactly as the animator's own states do (receivers on the node, then listeners).
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace stalwyn::engine {

class AnimationClip;
class Node;

/// Appends the events of `clip` whose time is in (from, to]; nothing when `to` is not after `from`.
void CollectClipEvents(const AnimationClip& clip, float from, float to, std::vector<AnimationEvent>& out);

/// Appends the events a clip of `length` passes going from `from` to `to` seconds of play,
/// wrapping at each end of a looping clip (an event at 0 fires as each loop after the first begins; a
/// frame passing a very short clip many times raises at most 64 loops' events); a non-looping clip stops at its end.
void CollectPassedEvents(const AnimationClip& clip, float length, bool loop, float from, float to,
                         std::vector<AnimationEvent>& out);

/// Hands each event to the node's animator (its receivers, then its listeners); without an
/// animator the receivers among the node's components get it alone.
void DispatchClipEvents(Node& node, const std::vector<AnimationEvent>& events);

}  // namespace stalwyn::engine
