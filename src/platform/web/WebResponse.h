#pragma once
// What one transfer produced. Filled by whichever thread runs the transfer and handed over whole,
// so no field is ever shared while it is still being written.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/web/WebRequestResult.h"

namespace stalwyn::web {

struct WebResponse {
    WebRequestResult result = WebRequestResult::InProgress;
    std::string error;
    /// The HTTP status of the final answer; 0 for local files and for transfers that got none.
    long responseCode = 0;
    std::vector<uint8_t> data;
};

}  // namespace stalwyn::web
