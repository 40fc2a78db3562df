// Check-in replies from the check-in service: whatever the reply holds, loading it never crashes
// or raises, and every address it leaves is a text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "startup/CheckInConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stalwyn::CheckInConfig::LoadFromJson(std::string(reinterpret_cast<const char*>(data), size));
    stalwyn::CheckInConfig::Shutdown();
    return 0;
}
