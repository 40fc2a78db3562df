#pragma once
// The timeline library's record: its track kinds and reflected types, the sequence asset
// decoder, and the tick that plays the running directors in the Timelines phase, which comes
// before the Animation phase so that what a sequence drives is sampled in the same frame.
#include "platform/engine/Library.h"

namespace stalwyn::engine {

const Library& TimelineLibrary();
/// The director's reflected type and the built-in track kinds (idempotent; the template layer
/// needs them without the library's tick).
void RegisterTimelineTypes();

}  // namespace stalwyn::engine
