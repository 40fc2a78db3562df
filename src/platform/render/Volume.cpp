/*
 * Registers the volume with the shared VolumeManager on enable and unregisters it on disable.
 */
#include "platform/render/Volume.h"

#include "platform/render/VolumeManager.h"

namespace stalwyn::render {

void Volume::OnEnable() {
    VolumeManager::instance().Register(*this);
}

void Volume::OnDisable() {
    VolumeManager::instance().Unregister(*this);
}

}  // namespace stalwyn::render
