/*
 * Keeps the packages and the default package in one process-wide state object, reached through
 * S(). A package enters the table through CreatePackage and leaves through DestroyPackage or
 * Destroy, which both take it out before tearing it down. FrameTick advances operations only
 * between Initialize and Destroy. Nothing here locks, so all calls must come from the main thread.
 */
#include "platform/pkg/PackageSystem.h"

#include <map>
#include <stdexcept>

#include "platform/pkg/handles/AsyncInstantiateOperation.h"
#include "platform/pkg/events/EventBus.h"
#include "platform/pkg/operations/OperationSystem.h"
#include "platform/pkg/manifest/PackagePath.h"

namespace stalwyn::pkg {

namespace {

// The default package is a second owner beside the table, so forgetting a package means letting go
// of both references.
struct State {
    bool initialized = false;
    std::map<std::string, std::shared_ptr<Package>> packages;
    std::shared_ptr<Package> defaultPackage;
    std::string cacheFolder = "PackageCache";
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void PackageSystem::Initialize() {
    auto& s = S();
    if (s.initialized) return;
    s.initialized = true;
}

void PackageSystem::FrameTick() {
    if (S().initialized) OperationSystem::Update();
    // Not behind the flag: instancing is ticked before Initialize and after Destroy too.
    AsyncInstantiateOperation::TickAll();
}

bool PackageSystem::initialized() {
    return S().initialized;
}

void PackageSystem::Destroy() {
    auto& s = S();
    s.initialized = false;
    // Operations go first, while the packages are still in the table.
    OperationSystem::DestroyAll();
    // The table is moved to a local, so a lookup made during a package's Destroy finds nothing and
    // cannot disturb the loop. The clear that follows is needed because a moved-from map has no
    // guaranteed content.
    auto packages = std::move(s.packages);
    s.packages.clear();
    s.defaultPackage.reset();
    for (auto& [name, package] : packages) package->Destroy();
    EventBus::Clear();
}

std::shared_ptr<Package> PackageSystem::CreatePackage(const std::string& name) {
    if (auto problem = PackagePath::SegmentProblem(name))
        throw std::invalid_argument("package name '" + name + "': " + *problem);
    auto& s = S();
    // Checked before the package is made, as emplace would silently keep the old entry.
    if (s.packages.contains(name)) throw std::logic_error("package " + name + " exists already");
    auto package = std::make_shared<Package>(name);
    s.packages.emplace(name, package);
    return package;
}

std::shared_ptr<Package> PackageSystem::GetPackage(const std::string& name) {
    auto& s = S();
    auto it = s.packages.find(name);
    return it == s.packages.end() ? nullptr : it->second;
}

std::vector<std::string> PackageSystem::PackageNames() {
    std::vector<std::string> names;
    for (auto& [name, package] : S().packages) names.push_back(name);
    return names;
}

void PackageSystem::DestroyPackage(const std::string& name) {
    auto& s = S();
    auto it = s.packages.find(name);
    if (it == s.packages.end()) return;
    // This copy keeps the package alive past the erase, which invalidates the iterator and may
    // drop the last other reference.
    auto package = it->second;
    s.packages.erase(it);
    if (s.defaultPackage == package) s.defaultPackage.reset();
    package->Destroy();
}

void PackageSystem::SetDefaultPackage(std::shared_ptr<Package> package) {
    S().defaultPackage = std::move(package);
}

std::shared_ptr<Package> PackageSystem::GetDefaultPackage() {
    return S().defaultPackage;
}

const std::string& PackageSystem::cacheFolderName() {
    return S().cacheFolder;
}

void PackageSystem::SetCacheFolderName(std::string name) {
    // An empty name skips the check because it is allowed; a rejected name leaves the old one in
    // place.
    if (!name.empty())
        if (auto problem = PackagePath::SegmentProblem(name))
            throw std::invalid_argument("cache folder name '" + name + "': " + *problem);
    S().cacheFolder = std::move(name);
}

void PackageSystem::SetOperationSystemMaxTimeSlice(int64_t milliseconds) {
    OperationSystem::SetTimeSlice(milliseconds);
}

}  // namespace stalwyn::pkg
