#pragma once
// Content places the video player and its controller on the entry component's video node.

namespace stalwyn {

/// Registers VideoPlayer and EngineVideoController for content; idempotent.
void RegisterVideoTypes();

}  // namespace stalwyn
