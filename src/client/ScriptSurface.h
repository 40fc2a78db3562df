#pragma once
// The whole script surface in one call: the platform's reflected types, then every module's types
// and Lua installers in the order the modules' needs give. The host calls it before it creates
// the Lua environment (the client context does); the surface test calls it too, so both see the
// same classes.

namespace stalwyn {

/// Idempotent.
void RegisterScriptSurface();

}  // namespace stalwyn
