#pragma once
// Why a game-server client went offline, as the scripts read it. Only the first cause is kept.
#include <cstdint>
#include <string>

namespace stalwyn::TCP {

struct OfflineInfo {
    OfflineInfo(bool setTag, int32_t offtype, std::string offReason)
        : setTag(setTag), offtype(offtype), offReason(std::move(offReason)) {}

    bool setTag;
    int32_t offtype;
    std::string offReason;
};

}  // namespace stalwyn::TCP
