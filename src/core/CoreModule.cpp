#include "core/CoreModule.h"

#include "core/buffer/Bindings.h"
#include "core/files/Bindings.h"
#include "core/ids/Bindings.h"
#include "core/log/Bindings.h"
#include "core/quality/Bindings.h"
#include "core/runtime/Bindings.h"

namespace stalwyn {

const Module& CoreModule() {
    static const Module module{
        .name = "core",
        // The byte buffer first: classes in other libraries derive from it.
        .bindings = {&InstallStalwynByteBufferLua, &InstallLogLua, &InstallCommonLua,
                     &InstallFileHelperLua, &InstallTransfomrFindToolLua, &InstallTimeStampLua,
                     &InstallQualityConfigManagerLua, &InstallMemoryManagerLua},
    };
    return module;
}

void RegisterCoreLua() { RegisterModuleSurface(CoreModule()); }

}  // namespace stalwyn
