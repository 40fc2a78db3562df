#pragma once
// The record of an engine library: its script-visible types and the work it runs each frame.
//
// Each library of src/platform/ that adds types or per-frame work has one record, the
// `<Name>Library()` function at the root of its folder. The subsystem modules above
// (core/module/Module.h) list the libraries they build on; the client context registers their
// types and starts their ticks before any module starts, and stops them after the last module
// has shut down. A library never adds frame work on its own: the ticks declared here, at the
// phases of FramePhase.h, are the whole of it.
#include <vector>

#include "platform/engine/FramePhase.h"

namespace stalwyn::engine {

/// One piece of per-frame work at a named phase. The name is what a frame trace reports.
struct FrameTick {
    FramePhase phase;
    void (*fn)();
    const char* name = "";
};

struct Library {
    const char* name = "";
    /// Adds the library's reflected types and script installers (idempotent).
    void (*registerTypes)() = nullptr;
    /// Per-frame work, run from Engine::Start until the matching Engine::Stop. Each tick must be
    /// cheap when the library has nothing to do.
    std::vector<FrameTick> ticks{};
    /// Releases what the library's facades hold (its engine objects and their callbacks).
    void (*shutdown)() = nullptr;
};

}  // namespace stalwyn::engine
