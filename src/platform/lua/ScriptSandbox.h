#pragma once
// What the scripts get of the standard libraries. Scripts arrive with downloaded content, so
// they must not start processes, load native or precompiled code, reach files outside the
// application's data folders, or look beneath the functions they are given:
//
// - os.execute, io.popen, package.loadlib and the native-library searchers are gone;
// - load, loadfile, dofile and require take text chunks only;
// - io.open, io.lines, io.input, io.output, os.remove, os.rename, loadfile, dofile,
//   package.searchpath and require's file searcher reach only the data folders;
// - debug keeps traceback alone: the rest of it reads and replaces upvalues, locals, hooks,
//   metatables past their guard and the registry, which would hand out whatever a function
//   holds.
//
// The confining functions are C functions; the unconfined originals they call are kept in the
// registry, which no script can reach. The metatables of bound classes and objects are hidden
// the same way (GuardMetatable): their metamethods trust the values the interpreter hands them
// and must not be called by hand.
#include <lua.hpp>

namespace stalwyn::lua {

/// Applies the rules above to a state whose standard libraries are open.
void InstallScriptSandbox(lua_State* L);

/// Hides the metatable at `index` from getmetatable: scripts get a stand-in that holds only its
/// "__name", so type checks by name keep working. The C API still sees the real one.
void GuardMetatable(lua_State* L, int index);

}  // namespace stalwyn::lua
