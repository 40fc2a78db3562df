#include "client/ScriptSurface.h"

#include "client/ClientModules.h"

namespace stalwyn {

void RegisterScriptSurface() {
    // Every engine library's types, then every module's, in need order.
    RegisterModuleSurface(ClientModule());
}

}  // namespace stalwyn
