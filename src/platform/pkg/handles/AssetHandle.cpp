/*
 * Checks validity before status, then reads the asset from the shared load.
 */
#include "platform/pkg/handles/AssetHandle.h"

namespace stalwyn::pkg {

std::shared_ptr<engine::Object> AssetHandle::AssetObject() const {
    if (!IsValid() || Status() != OperationStatus::Succeed) return nullptr;
    return load()->asset();
}

}  // namespace stalwyn::pkg
