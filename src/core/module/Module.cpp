#include "core/module/Module.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace stalwyn {

namespace {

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

void RegisterModuleSurface(const Module& module) {
    static std::mutex mutex;
    // Types are registered once per process; the registry's entries are plain descriptions that
    // own no engine object.
    static std::set<const Module*> typesRegistered;
    for (const Module* m : ModuleOrder({&module})) {
        {
            std::lock_guard lock(mutex);
            if (typesRegistered.insert(m).second && m->registerTypes) m->registerTypes();
        }
        for (lua::LuaState::Installer installer : m->bindings) lua::LuaState::AddBinding(installer);
    }
}

}  // namespace stalwyn
