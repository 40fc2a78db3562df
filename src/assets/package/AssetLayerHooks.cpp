/*
 * Holds the process-wide hook set, created empty on first use.
 */
#include "assets/package/AssetLayerHooks.h"

namespace stalwyn {

AssetLayerHooks& AssetLayerHooks::Get() {
    static AssetLayerHooks hooks;
    return hooks;
}

}  // namespace stalwyn
