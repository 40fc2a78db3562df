/*
 * Converts the system clock's UTC time to ticks and shifts it by the local zone's offset.
 */
#include "patching/update/LocalTicks.h"

#include <chrono>
#include <ctime>

namespace stalwyn {

int64_t LocalTicksNow() {
    // Ticks of 1970-01-01 00:00 counted from 0001-01-01 00:00.
    constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    const auto now = std::chrono::system_clock::now();
    const int64_t unixTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC, so a zone at +2 hours adds 7200 * 10,000,000 =
    // 72,000,000,000 ticks.
    return kUnixEpochTicks + unixTicks + static_cast<int64_t>(local.tm_gmtoff) * 10'000'000;
}

}  // namespace stalwyn
