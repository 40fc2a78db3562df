/*
 * Enters a volume into the shared manager when enabled and withdraws it when disabled.
 */
#include "platform/render/volume/Volume.h"

#include "platform/render/volume/VolumeManager.h"

namespace stalwyn::render {

void Volume::OnEnable() {
    VolumeManager::instance().Register(*this);
}

void Volume::OnDisable() {
    VolumeManager::instance().Unregister(*this);
}

}  // namespace stalwyn::render
