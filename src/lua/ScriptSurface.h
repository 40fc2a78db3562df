#pragma once
// The whole script surface in one call: every library's Lua installers and reflected types.
// The host calls it before it creates the Lua environment; the surface test calls it too, so
// both see the same classes.

namespace stalwyn {

/// Idempotent.
void RegisterScriptSurface();

}  // namespace stalwyn
