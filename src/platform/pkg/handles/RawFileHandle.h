#pragma once
// A handle of one raw file: the bytes of an asset exactly as the package holds them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pkg/handles/HandleBase.h"

namespace stalwyn::pkg {

class RawFileHandle final : public HandleBase {
public:
    explicit RawFileHandle(std::shared_ptr<AssetLoad> load) : HandleBase(std::move(load)) {}

    /// The bytes while the handle is valid and the load succeeded; empty otherwise.
    const std::vector<uint8_t>& GetRawFileData() const;
    std::string GetRawFileText() const;

    CompletedId AddCompleted(std::function<void(RawFileHandle&)> handler) {
        return AddCompletedAs<RawFileHandle>(std::move(handler));
    }
};

}  // namespace stalwyn::pkg
