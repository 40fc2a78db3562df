#include "platform/anim/ClipEventDispatch.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Node.h"

namespace stalwyn::engine {

namespace {

/// A frame that passes a very short looping clip many times raises each loop's events at most
/// this often; the rest of the frame's loops are skipped as a real player drops them.
constexpr int kMaxLoopsPerStep = 64;

}  // namespace

namespace {

void Collect(const AnimationClip& clip, float from, float to, bool fromIncluded, std::vector<AnimationEvent>& out) {
    for (const auto& event : clip.events())
        if ((event.time > from || (fromIncluded && event.time == from)) && event.time <= to) out.push_back(event);
}

}  // namespace

void CollectClipEvents(const AnimationClip& clip, float from, float to, std::vector<AnimationEvent>& out) {
    if (to > from) Collect(clip, from, to, false, out);
}

void CollectPassedEvents(const AnimationClip& clip, float length, bool loop, float from, float to,
                         std::vector<AnimationEvent>& out) {
    if (!(to > from) || !std::isfinite(from) || !std::isfinite(to) || clip.events().empty()) return;
    if (!loop || !(length > 0.0f)) {
        CollectClipEvents(clip, from, loop ? to : std::min(to, std::max(length, 0.0f)), out);
        return;
    }
    // Times within the loop the play is in; each later loop starts at 0 included.
    float start = from - std::floor(from / length) * length;
    float remaining = to - from;
    bool fromIncluded = false;
    for (int pass = 0; pass < kMaxLoopsPerStep; ++pass) {
        const float end = std::min(start + remaining, length);
        Collect(clip, start, end, fromIncluded, out);
        remaining -= end - start;
        if (end < length) break;
        // The end is reached: the next loop has begun, and its start is passed with it.
        start = 0.0f;
        fromIncluded = true;
        if (remaining <= 0.0f) {
            Collect(clip, 0.0f, 0.0f, true, out);
            break;
        }
    }
}

void DispatchClipEvents(Node& node, const std::vector<AnimationEvent>& events) {
    if (events.empty()) return;
    if (auto animator = node.GetComponent<Animator>()) {
        for (const auto& event : events)
            if (animator->IsAlive()) animator->DispatchEvent(event);
        return;
    }
    for (const auto& event : events) {
        // A receiver may add or remove components while it handles the event.
        const auto components = node.components();
        for (const auto& c : components)
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get()); receiver && c->IsAlive())
                receiver->ReceiveAnimationEvent(event);
    }
}

}  // namespace stalwyn::engine
