#pragma once
// Hosts the routines of the static HTTP utilities, which belong to no component of their own: a
// component on a node kept across scene loads, made on first use. Their waits resume in the
// engine's routine phase, so everything after a wait runs on the main thread.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace stalwyn::NetWork {

class HttpRoutineRunner final : public engine::Component {
public:
    HttpRoutineRunner() : Component("HttpRoutineRunner") {}

    /// Starts `routine` on the runner (main thread). It runs at once to its first wait.
    static void Run(engine::Routine routine);
};

}  // namespace stalwyn::NetWork
