/*
 * Hands out a raw load's bytes, or a static empty vector when there are none, so the returned
 * reference can be read either way.
 */
#include "platform/pkg/handles/RawFileHandle.h"

namespace stalwyn::pkg {

const std::vector<uint8_t>& RawFileHandle::GetRawFileData() const {
    static const std::vector<uint8_t> kNone;
    if (!IsValid() || Status() != OperationStatus::Succeed) return kNone;
    return load()->rawData();
}

std::string RawFileHandle::GetRawFileText() const {
    const auto& bytes = GetRawFileData();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace stalwyn::pkg
