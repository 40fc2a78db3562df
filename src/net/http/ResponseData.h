#pragma once
// A JSON reply as the file services describe it. Nothing fills it yet; the scripts may.
#include <cstdint>
#include <string>

namespace stalwyn::NetWork::HTTP {

struct ResponseData {
    bool success = false;
    int32_t code = 0;
    std::string msg;
};

}  // namespace stalwyn::NetWork::HTTP
