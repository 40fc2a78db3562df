/*
 * Turns the needs declared on module records into one order and drives type registration, script
 * bindings and frame work from it. ModuleOrder gives the modules, ModuleLibraries collects their
 * engine libraries, and RegisterModuleSurface walks both. ModuleFrameWork starts the resulting
 * records and stops them again when it is destroyed.
 */
#include "core/module/Module.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/engine/Engine.h"

namespace stalwyn {

namespace {

// Appends a module only after all its needs, depth first. If ui needs net and log, and net needs
// log, visiting ui gives log, net, ui; the second way to log finds it already in the order.
void Visit(const Module* module, std::vector<const Module*>& order, std::set<const Module*>& open) {
    if (std::find(order.begin(), order.end(), module) != order.end()) return;
    // The link graph has no cycle (the layer check holds it to that), so neither have the needs;
    // a record that named itself through others would be skipped here rather than loop.
    if (!open.insert(module).second) return;
    for (const Module* need : module->needs) Visit(need, order, open);
    order.push_back(module);
}

}  // namespace

std::vector<const Module*> ModuleOrder(const std::vector<const Module*>& roots) {
    std::vector<const Module*> order;
    std::set<const Module*> open;
    for (const Module* root : roots) Visit(root, order, open);
    return order;
}

std::vector<const Module*> ModuleOrder(std::initializer_list<const Module*> roots) {
    return ModuleOrder(std::vector<const Module*>(roots));
}

std::vector<const engine::Library*> ModuleLibraries(const std::vector<const Module*>& modules) {
    std::vector<const engine::Library*> libraries;
    for (const Module* m : modules)
        for (const engine::Library* library : m->libraries)
            if (std::find(libraries.begin(), libraries.end(), library) == libraries.end())
                libraries.push_back(library);
    return libraries;
}

// The lock is held while a registerTypes function runs and is not recursive, so such a function
// must not call back in here. Records are remembered by address.
void RegisterModuleSurface(const Module& module) {
    static std::mutex mutex;
    // Types are registered once per process; the registry's entries are plain descriptions that
    // own no engine object.
    static std::set<const void*> typesRegistered;
    const std::vector<const Module*> order = ModuleOrder({&module});
    for (const engine::Library* library : ModuleLibraries(order)) {
        std::lock_guard lock(mutex);
        if (typesRegistered.insert(library).second && library->registerTypes) library->registerTypes();
    }
    for (const Module* m : order) {
        {
            std::lock_guard lock(mutex);
            if (typesRegistered.insert(m).second && m->registerTypes) m->registerTypes();
        }
        for (lua::LuaState::Installer installer : m->bindings) lua::LuaState::AddBinding(installer);
    }
}

// Keeps one record per module address for the whole process, so Engine::Stop is given the same
// object that Engine::Start was.
const engine::Library& ModuleFrameRecord(const Module& module) {
    static std::mutex mutex;
    static std::map<const Module*, std::unique_ptr<engine::Library>> records;
    std::lock_guard lock(mutex);
    auto& record = records[&module];
    if (!record) record = std::make_unique<engine::Library>(engine::Library{.name = module.name, .ticks = module.ticks});
    return *record;
}

// Expects `modules` already in need order: nothing is sorted or added here. A module without ticks
// gets no record.
ModuleFrameWork::ModuleFrameWork(const std::vector<const Module*>& modules) {
    engine::Engine& engine = engine::Engine::Get();
    started_ = ModuleLibraries(modules);
    for (const Module* m : modules)
        if (!m->ticks.empty()) started_.push_back(&ModuleFrameRecord(*m));
    for (const engine::Library* record : started_) engine.Start(*record);
}

// Stops in reverse, so module ticks go before the library ticks they build on.
ModuleFrameWork::~ModuleFrameWork() {
    engine::Engine& engine = engine::Engine::Get();
    for (auto it = started_.rbegin(); it != started_.rend(); ++it) engine.Stop(**it);
}

}  // namespace stalwyn
