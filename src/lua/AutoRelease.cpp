/*
 * Ends an asset load once: a component that woke cleans up on destruction, others through
 * ClearAllEvents.
 */
#include "lua/AutoRelease.h"

#include "assets/package/ResourceLoader.h"

namespace stalwyn {

void AutoRelease::Awake() {
    canAutoDestroy = true;
}

void AutoRelease::OnDestroy() {
    if (canAutoDestroy && !bDestroyed) CleanUp();
}

void AutoRelease::ClearAllEvents() {
    if (!canAutoDestroy && !bDestroyed) CleanUp();
}

void AutoRelease::CleanUp() {
    // Set before firing, so a listener calling ClearAllEvents cannot start another clean-up.
    bDestroyed = true;
    destroyEvent.FireEvent(assetPackName, strName);
    if (LoadHandler > 0) {
        ResourceLoader::ReleaseAsset(LoadHandler);
        LoadHandler = 0;
    }
    destroyEvent.Clear();
}

}  // namespace stalwyn
