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
    engine::Engine& engine = engine::Engine::Get();
    for (const Module* module : ModuleOrder(modules)) {
        if (module->init) module->init();
        modules_.push_back(module);
        for (const Module::Tick& tick : module->ticks) ticks_.push_back(engine.AddHook(tick.phase, tick.fn));
    }
}

ClientContext::~ClientContext() {
    engine::Engine& engine = engine::Engine::Get();
    for (engine::Engine::HookId tick : ticks_) engine.RemoveHook(tick);
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it)
        if ((*it)->shutdown) (*it)->shutdown();
    current = nullptr;
}

ClientContext* ClientContext::Current() { return current; }

}  // namespace stalwyn
