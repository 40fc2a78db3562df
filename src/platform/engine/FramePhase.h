#pragma once
// The named phases of a frame and their order: the one table of what Engine::Step runs when.
//
// Each phase runs the engine's own work for it (if any), then the ticks declared for it on the
// started records (engine libraries first, then the modules in need order), then the one-shot
// work deferred to it. A library or module declares its per-frame work on its record
// (Library.h, core/module/Module.h); it never needs to know who else runs in the frame.
#include <array>
#include <cstdint>

namespace stalwyn::engine {

enum class FramePhase : uint8_t {
    Time,          // the clocks advance (engine only)
    Input,         // this frame's key and touch edges (engine only)
    Scenes,        // queued scene loads and unloads land (engine only)
    Starts,        // Start of the components new this frame (engine only)
    Physics,       // each fixed step: FixedUpdate, then these hooks (physics, trigger events)
    Packages,      // the asset-package system: operations advance, handles complete, frame tasks
    Update,        // component Update (the entry component's start-up sequence, the network
                   // pump and the scripts' update, in that order), then the SDK's main-thread work
    Tweens,        // tweens advance (after every update, before routines resume)
    Routines,      // routines whose wait is over resume
    UI,            // the UI toolkit's stage: touches, timers, scaler, draw orders
    Timelines,     // sequence directors (before Animation: what they drive is sampled this frame)
    Animation,     // animation players and their fades
    LateUpdate,    // component LateUpdate (the scripts' late update)
    Constraints,   // animation constraints evaluate (after every late update, before rendering)
    Render,        // render images
    EndOfFrame,    // its ticks and deferred work, then the destruction queued this frame
};

/// Same phase, the name the physics layer has always used.
inline constexpr FramePhase FixedStep = FramePhase::Physics;

inline constexpr std::array<FramePhase, 16> kFrameOrder = {
    FramePhase::Time,      FramePhase::Input,      FramePhase::Scenes,      FramePhase::Starts,
    FramePhase::Physics,   FramePhase::Packages,   FramePhase::Update,      FramePhase::Tweens,
    FramePhase::Routines,  FramePhase::UI,         FramePhase::Timelines,   FramePhase::Animation,
    FramePhase::LateUpdate, FramePhase::Constraints, FramePhase::Render,    FramePhase::EndOfFrame,
};

/// The phase's name as the frame-order table in the docs shows it.
constexpr const char* FramePhaseName(FramePhase phase) {
    constexpr const char* names[] = {"Time",       "Input",       "Scenes",    "Starts",
                                     "Physics",    "Packages",    "Update",    "Tweens",
                                     "Routines",   "UI",          "Timelines", "Animation",
                                     "LateUpdate", "Constraints", "Render",    "EndOfFrame"};
    return names[static_cast<int>(phase)];
}

}  // namespace stalwyn::engine
