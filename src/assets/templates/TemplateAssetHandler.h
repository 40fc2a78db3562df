#pragma once
// The caller's share of one location load made to instance a template: the package handle and
// the instancing started once the template is in. Every copy the load produced carries the same
// handler, so whichever releases first gives the handle back and cancels what is still pending;
// later releases change nothing.
#include <memory>

#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/handles/AsyncInstantiateOperation.h"

namespace stalwyn {

class TemplateAssetHandler {
public:
    /// Marks the load canceled, cancels a pending instancing and releases the handle, once.
    void Release();
    bool released() const { return released_; }

    std::shared_ptr<pkg::AssetHandle> assetHandle;
    std::shared_ptr<pkg::AsyncInstantiateOperation> asyncInstantiateOperation;
    bool canceled = false;

private:
    bool released_ = false;
};

}  // namespace stalwyn
