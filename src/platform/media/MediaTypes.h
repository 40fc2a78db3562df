#pragma once
// Registers the audio classes (AudioClip, AudioSource, AudioListener) with the type registry, so
// content can place sources and the scripts reach them; also makes package loads of sound files
// give clips. Idempotent.
namespace stalwyn::media {

void RegisterMediaTypes();

}  // namespace stalwyn::media
