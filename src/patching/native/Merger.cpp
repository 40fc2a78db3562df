#include "patching/native/Merger.h"

#include "patching/native/NurvoFSDLL.h"

namespace stalwyn {

std::unique_ptr<Merger> Merger::CreateAndAddPatch(const std::string& mergeInfoJson) {
    const int32_t h = NurvoFSDLL::nurvofs_merger_CreateAndAddPatch(mergeInfoJson.c_str());
    if (h == NurvoFSDLL::INVALID_NURVOFSHANDLE) return nullptr;
    return std::make_unique<Merger>(h);
}

Merger::Merger(int32_t handle) : mHandle_(handle) {
    NurvoFSDLL::nurvofs_merger_GetProgress(mHandle_, &complete_, &total_);
}

Merger::~Merger() {
    Dispose();
}

bool Merger::Merge(const std::string& outputDir, int64_t volumeSize) {
    int32_t handle;
    {
        std::lock_guard lock(mutex_);
        handle = mHandle_;
    }
    // The library keeps the merger alive for the call even if Dispose comes meanwhile.
    return NurvoFSDLL::nurvofs_merger_Merge(handle, outputDir.c_str(), volumeSize);
}

void Merger::GetProgress(int64_t& complete, int64_t& total) {
    std::lock_guard lock(mutex_);
    if (mHandle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE) {
        int64_t c = 0, t = 0;
        if (NurvoFSDLL::nurvofs_merger_GetProgress(mHandle_, &c, &t)) {
            complete_ = c;
            total_ = t;
        }
        complete = complete_;
        total = total_;
        return;
    }
    complete = total_;
    total = total_;
}

void Merger::Dispose() {
    std::lock_guard lock(mutex_);
    if (mHandle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE) {
        NurvoFSDLL::nurvofs_merger_Release(mHandle_);
        mHandle_ = NurvoFSDLL::INVALID_NURVOFSHANDLE;
    }
}

}  // namespace stalwyn
