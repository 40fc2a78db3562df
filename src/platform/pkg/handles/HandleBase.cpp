/*
 * Ties each handle to one share of its load, with released_ recording whether that share is
 * currently held, so releasing and then destroying a handle returns it once.
 */
#include "platform/pkg/handles/HandleBase.h"

namespace stalwyn::pkg {

HandleBase::HandleBase(std::shared_ptr<AssetLoad> load) : load_(std::move(load)) {
    load_->Retain();
}

HandleBase::~HandleBase() {
    Release();
}

std::string HandleBase::LastError() const {
    if (released_) return location() + ": the handle was released";
    // A load destroyed after it failed keeps reporting its own error.
    if (load_->destroyed() && load_->status() != OperationStatus::Failed)
        return location() + ": the asset was unloaded";
    return load_->error();
}

void HandleBase::Release() {
    if (released_) return;
    released_ = true;
    load_->Unretain();
}

void HandleBase::Reclaim() {
    if (!released_) return;  // dropped without a release: it still holds its share
    released_ = false;
    load_->Retain();
}

}  // namespace stalwyn::pkg
