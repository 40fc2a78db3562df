/*
 * Puts the modules needed by the given roots in order into one shared list. A global Google Test
 * environment builds the module frame work from it before the first test, and the client reset
 * walks it backwards to shut the modules down.
 */
#include "support/modules/UseModules.h"

#include <memory>
#include <vector>

#include "support/EngineFixture.h"

namespace stalwyn::test {

namespace {

std::vector<const Module*>& Used() {
    static std::vector<const Module*> modules;
    return modules;
}

void ShutdownUsed() {
    const auto& modules = Used();
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        if ((*it)->shutdown) (*it)->shutdown();
    const auto libraries = ModuleLibraries(modules);
    for (auto it = libraries.rbegin(); it != libraries.rend(); ++it)
        if ((*it)->shutdown) (*it)->shutdown();
}

class ModulesRunning : public ::testing::Environment {
public:
    void SetUp() override { frame_ = std::make_unique<ModuleFrameWork>(Used()); }
    void TearDown() override { frame_.reset(); }

private:
    std::unique_ptr<ModuleFrameWork> frame_;
};

}  // namespace

bool UseModules(std::initializer_list<const Module*> roots) {
    // Assigning replaces the list, so a second call would drop the first call's roots.
    Used() = ModuleOrder(roots);
    AddClientReset(&ShutdownUsed);
    ::testing::AddGlobalTestEnvironment(new ModulesRunning);
    return true;
}

}  // namespace stalwyn::test
