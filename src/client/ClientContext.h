#pragma once
// The client's lifetime: created by the host (and by tests) after the engine and the data
// folders are set up, destroyed before the engine goes.
//
// Creating it registers the script surface, then runs every module's Init in need order, then
// starts the per-frame work the records declare (the engine libraries' ticks, then the modules').
// Destroying it stops the ticks, then runs every Shutdown in reverse order, then the libraries'
// shutdowns: they release every engine object the facades hold, so nothing of the client
// outlives it in a static. One context lives at a time.
#include <memory>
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
    std::unique_ptr<ModuleFrameWork> frame_;
};

}  // namespace stalwyn
