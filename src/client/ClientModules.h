#pragma once
// The composition root: every subsystem module the client runs, and the client's own module that
// installs the hooks through which lower layers reach the ones above them.
#include <vector>

#include "core/module/Module.h"

namespace stalwyn {

/// The client's own module: needs every subsystem module; its Init installs the upward hooks
/// (the asset layer's check-in values and milestone reports, the collection after a scene load,
/// the Lua module loader), its Shutdown takes them out again.
const Module& ClientModule();

/// Every module, needs first, the client's own last.
const std::vector<const Module*>& ClientModules();

/// Runs the Shutdown of every module, in reverse need order. Safe whether or not they were
/// started: a Shutdown releases what is there.
void ShutdownClientModules();

}  // namespace stalwyn
