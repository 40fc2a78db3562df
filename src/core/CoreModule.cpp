#include "core/CoreModule.h"

#include "core/CoreTypes.h"
#include "core/buffer/Bindings.h"
#include "core/fsm/Bindings.h"
#include "core/files/Bindings.h"
#include "core/ids/Bindings.h"
#include "core/log/Bindings.h"
#include "core/quality/Bindings.h"
#include "core/runtime/Bindings.h"
#include "core/log/Log.h"
#include "core/paths/Config.h"
#include "core/quality/QualityConfigManager.h"
#include "platform/reflect/ReflectLibrary.h"

namespace stalwyn {

namespace {

void Shutdown() {
    QualityConfigManager::Shutdown();
    // The log files are closed (their last lines written) before the folders are forgotten.
    Log::Shutdown();
    Config::Shutdown();
}

}  // namespace

const Module& CoreModule() {
    static const Module module{
        .name = "core",
        .libraries = {&reflect::ReflectLibrary()},
        // The reflected core classes: the id generator, the easing curves, the data assets.
        .registerTypes = &RegisterCoreTypes,
        // The byte buffer first: classes in other libraries derive from it.
        .bindings = {&InstallStalwynByteBufferLua, &InstallLogLua, &InstallCommonLua,
                     &InstallFileHelperLua, &InstallTransfomrFindToolLua, &InstallTimeStampLua,
                     &InstallQualityConfigManagerLua, &InstallMemoryManagerLua,
                     &InstallSimpleFsmLua},
        .shutdown = &Shutdown,
    };
    return module;
}

void RegisterCoreLua() { RegisterModuleSurface(CoreModule()); }

}  // namespace stalwyn
