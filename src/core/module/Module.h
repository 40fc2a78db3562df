#pragma once
// The module record of a subsystem library: what it adds to the client and when it runs.
//
// Each subsystem library has one record (the `<Subsystem>Module()` function at the root of its
// folder): its reflected types and script bindings, its Init, its ticks at named frame phases, its
// Shutdown, the modules it needs and the engine libraries it builds on (whose own records,
// platform/engine/Library.h, carry their types and ticks). The ticks declared on these records are
// all the per-frame work of the client: nothing adds frame work on its own. Registration and start-up order come from the declared
// needs, never from call order: a module's needs are registered and started before it, and it is
// shut down before them. The client context (src/client) starts the modules the host runs and
// stops them in reverse order before the engine goes.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/FramePhase.h"
#include "platform/engine/Library.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

struct Module {
    using Tick = engine::FrameTick;

    const char* name = "";
    /// The modules this one builds on; they come first in every order.
    std::vector<const Module*> needs{};
    /// The engine libraries whose types and ticks the module builds on; started (each once)
    /// before any module's Init, stopped after the last Shutdown.
    std::vector<const engine::Library*> libraries{};
    /// Adds the module's classes to the type registry (content loading and the binder read it).
    void (*registerTypes)() = nullptr;
    /// The module's script surface, in installation order (a base class before what derives
    /// from it).
    std::vector<lua::LuaState::Installer> bindings{};
    /// Installs the module's hooks into the engine and the layers below, and creates its state.
    void (*init)() = nullptr;
    /// Per-frame work at named phases, started after Init and stopped before Shutdown. In a phase,
    /// the libraries' ticks run first, then the modules' in need order.
    std::vector<Tick> ticks{};
    /// Releases everything Init and the module's facades built: no engine object of the module
    /// outlives it.
    void (*shutdown)() = nullptr;
};

/// `roots` and everything they need, each once, needs first.
std::vector<const Module*> ModuleOrder(std::initializer_list<const Module*> roots);
std::vector<const Module*> ModuleOrder(const std::vector<const Module*>& roots);

/// The engine libraries `modules` list, each once, in the order the modules come.
std::vector<const engine::Library*> ModuleLibraries(const std::vector<const Module*>& modules);

/// Registers the types and script bindings of `module` and of what it needs: first the types of
/// every library they list, then each module's, in need order. Idempotent: the binder installs an
/// installer once, and each record registers its types once per process.
void RegisterModuleSurface(const Module& module);

/// The module's ticks as an engine library record (the same record for every caller), for
/// Engine::Start and Stop.
const engine::Library& ModuleFrameRecord(const Module& module);

/// The per-frame work of `modules` (in need order) while it lives: their libraries' ticks, then
/// each module's. The client context holds one; so does a test program that runs modules
/// without a client. Records started by another runner as well run once (starts are counted).
class ModuleFrameWork {
public:
    explicit ModuleFrameWork(const std::vector<const Module*>& modules);
    ~ModuleFrameWork();
    ModuleFrameWork(const ModuleFrameWork&) = delete;
    ModuleFrameWork& operator=(const ModuleFrameWork&) = delete;

private:
    std::vector<const engine::Library*> started_;
};

}  // namespace stalwyn
