/*
 * Starts a set of modules in need order and tears them down in reverse, with one file-level
 * pointer marking the live instance.
 */
#include "client/ClientContext.h"

#include <stdexcept>

#include "client/ClientModules.h"
#include "client/ScriptSurface.h"

namespace stalwyn {

namespace {

ClientContext* current = nullptr;

}  // namespace

ClientContext::ClientContext() : ClientContext(ClientModules()) {}

ClientContext::ClientContext(const std::vector<const Module*>& modules) {
    if (current != nullptr) throw std::logic_error("a client context is already alive");
    current = this;
    RegisterScriptSurface();
    for (const Module* module : ModuleOrder(modules)) {
        // A record may leave out init, so an empty one is skipped, yet the module is still kept
        // for the ticks and the teardown.
        if (module->init) module->init();
        modules_.push_back(module);
    }
    frame_ = std::make_unique<ModuleFrameWork>(modules_);
}

ClientContext::~ClientContext() {
    // The ticks go first, so none can run on a module already shut down.
    frame_.reset();
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it)
        if ((*it)->shutdown) (*it)->shutdown();
    const auto libraries = ModuleLibraries(modules_);
    for (auto it = libraries.rbegin(); it != libraries.rend(); ++it)
        if ((*it)->shutdown) (*it)->shutdown();
    current = nullptr;
}

ClientContext* ClientContext::Current() { return current; }

}  // namespace stalwyn
