#include "client/ContentReaders.h"

#include <mutex>

#include "assets/package/ContentAssets.h"
#include "client/ClientModules.h"
#include "environment/EnvironmentModule.h"
#include "platform/pkg/handles/AssetLoad.h"
#include "platform/reflect/AssetResolver.h"
#include "rendering/RenderingModule.h"
#include "sequences/SequencesModule.h"

namespace stalwyn {

void InstallContentReaders() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterModuleSurface(ClientModule());
        InstallRenderingContentReaders();
        InstallSequenceContentReaders();
        InstallEnvironmentContentReaders();
    });
}

void CheckContent(const pkg::AssetEntry& asset, std::span<const uint8_t> bytes) {
    InstallContentReaders();
    // Assets a file names are those of the package being built, read as the client reads them.
    reflect::AssetResolver::Scope assets(&ContentAssets::FromPackageBeingBuilt);
    pkg::AssetLoad::Check(asset, bytes);
}

}  // namespace stalwyn
