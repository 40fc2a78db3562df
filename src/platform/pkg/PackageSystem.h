#pragma once
// The package system: named packages, the default package, the cache folder name, and the
// package library's tick (PackagesLibrary) that advances every package operation and handle.
//
//   PackageSystem::Initialize();                       // once, after the engine is up
//   auto main = PackageSystem::CreatePackage("Main");
//   PackageSystem::SetDefaultPackage(main);
//
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/pkg/Package.h"

namespace stalwyn::pkg {

class PackageSystem {
public:
    /// Starts ticking the operations and handles; a second call does nothing.
    static void Initialize();
    static bool initialized();
    /// Aborts every operation, destroys every package, drops the event listeners and stops the
    /// ticking.
    static void Destroy();
    /// The package phase's work: operations advance and handles complete (while initialised),
    /// then spread-out instancing makes its copies.
    static void FrameTick();

    /// Creates a package. Throws std::invalid_argument for a name that is not a plain file name
    /// (it names the package's cache folder) and std::logic_error when it exists already.
    static std::shared_ptr<Package> CreatePackage(const std::string& name);
    /// The package of that name, or nullptr.
    static std::shared_ptr<Package> GetPackage(const std::string& name);
    static bool ContainsPackage(const std::string& name) { return GetPackage(name) != nullptr; }
    static std::vector<std::string> PackageNames();
    /// Destroys a package (its loads are unloaded) and forgets it.
    static void DestroyPackage(const std::string& name);

    static void SetDefaultPackage(std::shared_ptr<Package> package);
    /// nullptr until one is set.
    static std::shared_ptr<Package> GetDefaultPackage();

    /// The folder below the persistent data folder that holds the packages' caches; may be
    /// empty. Default "PackageCache". Must be a plain file name.
    static const std::string& cacheFolderName();
    static void SetCacheFolderName(std::string name);

    /// Milliseconds of operation ticking per frame (0: no limit).
    static void SetOperationSystemMaxTimeSlice(int64_t milliseconds);
};

}  // namespace stalwyn::pkg
