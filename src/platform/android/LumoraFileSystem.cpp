/*
 * Forwards the engine's streaming-assets path to the nurvofs bridge, reading it afresh on each
 * call.
 */
#include "platform/android/LumoraFileSystem.h"

#include "platform/device/Application.h"
#include "platform/nurvofs/nurvofs_bridge.h"

namespace stalwyn::android {

void LumoraFileSystem::InitAssetManager() {
    nurvofs_bridge_InitAssetManager(engine::Application::streamingAssetsPath().c_str());
}

}  // namespace stalwyn::android
