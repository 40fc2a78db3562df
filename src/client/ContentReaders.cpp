#include "client/ContentReaders.h"

#include <mutex>

#include "client/ClientModules.h"
#include "environment/EnvironmentModule.h"
#include "platform/pkg/handles/AssetLoad.h"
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
    pkg::AssetLoad::Check(asset, bytes);
}

}  // namespace stalwyn
