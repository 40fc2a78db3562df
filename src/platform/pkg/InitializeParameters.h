#pragma once
// What Package::InitializeAsync needs for each play mode.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/pkg/PlayMode.h"
#include "platform/pkg/bundles/RemoteServices.h"

namespace stalwyn::pkg {

struct InitializeParameters {
    PlayMode mode = PlayMode::Offline;
    /// EditorSimulate: the package's source folder (with pack.json).
    std::filesystem::path sourceFolder;
    /// Offline and Host: the built-in package folder; empty means
    /// streaming assets / "packages" / package name.
    std::filesystem::path builtinFolder;
    /// Host and Web: the content host.
    std::shared_ptr<RemoteServices> remote;

    static InitializeParameters EditorSimulate(std::filesystem::path sourceFolder) {
        InitializeParameters p;
        p.mode = PlayMode::EditorSimulate;
        p.sourceFolder = std::move(sourceFolder);
        return p;
    }
    static InitializeParameters Offline(std::filesystem::path builtinFolder = {}) {
        InitializeParameters p;
        p.mode = PlayMode::Offline;
        p.builtinFolder = std::move(builtinFolder);
        return p;
    }
    static InitializeParameters Host(std::shared_ptr<RemoteServices> remote,
                                     std::filesystem::path builtinFolder = {}) {
        InitializeParameters p;
        p.mode = PlayMode::Host;
        p.remote = std::move(remote);
        p.builtinFolder = std::move(builtinFolder);
        return p;
    }
    static InitializeParameters Web(std::shared_ptr<RemoteServices> remote) {
        InitializeParameters p;
        p.mode = PlayMode::Web;
        p.remote = std::move(remote);
        return p;
    }
};

}  // namespace stalwyn::pkg
