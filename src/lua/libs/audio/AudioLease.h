#pragma once
// The one owner of an audio clip's load handle: it gives the handle back when it goes (or when
// released early), exactly once, wherever it was moved to on the way — a routine waiting for the
// clip's data, a channel's record, a skill sound's entry.
#include <memory>
#include <utility>

#include "platform/pkg/handles/AssetHandle.h"

namespace stalwyn {

class AudioLease {
public:
    AudioLease() = default;
    explicit AudioLease(std::shared_ptr<pkg::AssetHandle> handle) : handle_(std::move(handle)) {}
    AudioLease(AudioLease&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    AudioLease& operator=(AudioLease&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    AudioLease(const AudioLease&) = delete;
    AudioLease& operator=(const AudioLease&) = delete;
    ~AudioLease() { Release(); }

    void Release() {
        if (auto handle = std::exchange(handle_, nullptr)) handle->Release();
    }
    bool holds() const { return handle_ != nullptr; }
    const std::shared_ptr<pkg::AssetHandle>& handle() const { return handle_; }

private:
    std::shared_ptr<pkg::AssetHandle> handle_;
};

}  // namespace stalwyn
