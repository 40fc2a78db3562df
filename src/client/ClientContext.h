#pragma once
// The client's lifetime: created by the host (and by tests) after the engine and the data
// folders are set up, destroyed before the engine goes.
//
// Creating it registers the script surface, then starts every module in need order: its Init,
// then its ticks at their frame phases. Destroying it stops them in reverse order: ticks out,
// then Shutdown, which releases every engine object the module's facades hold, so nothing of the
// client outlives it in a static. One context lives at a time.
#include <vector>

#include "core/module/Module.h"
#include "platform/engine/Engine.h"

namespace stalwyn {

class ClientContext {
public:
    /// Starts the client's modules (ClientModules()). Throws std::logic_error when another
    /// context is alive.
    ClientContext();
    /// Starts `modules` and what they need.
    explicit ClientContext(const std::vector<const Module*>& modules);
    ~ClientContext();
    ClientContext(const ClientContext&) = delete;
    ClientContext& operator=(const ClientContext&) = delete;

    /// The live context, or null.
    static ClientContext* Current();

    /// The started modules, needs first.
    const std::vector<const Module*>& modules() const { return modules_; }

private:
    std::vector<const Module*> modules_;
    std::vector<engine::Engine::HookId> ticks_;
};

}  // namespace stalwyn
