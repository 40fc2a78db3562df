#pragma once
// The stop request a host raises when it is asked to stop (a signal): every script state's
// instruction hook checks it, so a script that never returns (an endless loop, a loop that
// swallows errors with pcall) ends with the error "the run was stopped" at its next instructions
// and the host gets its frame loop back. Finalizers run with hooks off and are not reached.
struct lua_State;

namespace stalwyn::lua {

/// Raises the request. Async-signal-safe: a signal handler may call it.
void RequestScriptStop();
/// Takes the request back once the host has control again, so that what it runs on its way out
/// (the quit notifications) runs normally.
void ClearScriptStop();
bool ScriptStopRequested();

/// Installs the checking hook on a state; coroutines made from it inherit it.
void InstallStopHook(lua_State* L);

}  // namespace stalwyn::lua
