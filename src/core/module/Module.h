#pragma once
// The module record of a subsystem library: what it adds to the client and when it runs.
//
// Each subsystem library has one record (the `<Subsystem>Module()` function at the root of its
// folder): its reflected types and script bindings, its Init, its ticks at named frame phases, its
// Shutdown, and the modules it needs. Registration and start-up order come from the declared
// needs, never from call order: a module's needs are registered and started before it, and it is
// shut down before them. The client context (src/client) starts the modules the host runs and
// stops them in reverse order before the engine goes.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/FramePhase.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

struct Module {
    struct Tick {
        engine::FramePhase phase;
        void (*fn)();
    };

    const char* name = "";
    /// The modules this one builds on; they come first in every order.
    std::vector<const Module*> needs;
    /// Adds the module's classes to the type registry (content loading and the binder read it).
    void (*registerTypes)() = nullptr;
    /// The module's script surface, in installation order (a base class before what derives
    /// from it).
    std::vector<lua::LuaState::Installer> bindings;
    /// Installs the module's hooks into the engine and the layers below, and creates its state.
    void (*init)() = nullptr;
    /// Per-frame work at named phases, added after Init and removed before Shutdown.
    std::vector<Tick> ticks;
    /// Releases everything Init and the module's facades built: no engine object of the module
    /// outlives it.
    void (*shutdown)() = nullptr;
};

/// `roots` and everything they need, each once, needs first.
std::vector<const Module*> ModuleOrder(std::initializer_list<const Module*> roots);
std::vector<const Module*> ModuleOrder(const std::vector<const Module*>& roots);

/// Registers the types and script bindings of `module` and of what it needs, in need order.
/// Idempotent: the binder installs an installer once, and each module registers its types once
/// per process.
void RegisterModuleSurface(const Module& module);

}  // namespace stalwyn
