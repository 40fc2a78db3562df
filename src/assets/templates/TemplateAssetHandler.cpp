#include "assets/templates/TemplateAssetHandler.h"

namespace stalwyn {

void TemplateAssetHandler::Release() {
    canceled = true;
    if (released_) return;
    released_ = true;
    // Canceling completes the instancing inside this call; its completion sees `canceled` and
    // destroys what it made.
    if (asyncInstantiateOperation && !asyncInstantiateOperation->isDone())
        asyncInstantiateOperation->Cancel();
    if (assetHandle) assetHandle->Release();
}

}  // namespace stalwyn
