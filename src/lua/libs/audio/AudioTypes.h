#pragma once
// The audio classes in the type registry (the audio stand-in's clips, sources and listener, the
// audio component and the source wrapper), so content can place them. Idempotent.
namespace stalwyn {

void RegisterAudioTypes();

}  // namespace stalwyn
