#pragma once
#include <chrono>
#include <cstdint>

namespace stalwyn {

/// The fields of a snowflake id, as IdWorker::ParseId reads them back.
struct SnowflakeIdInfo {
    int64_t Id = 0;
    /// Unix milliseconds.
    int64_t Timestamp = 0;
    /// Timestamp as a UTC date-time.
    std::chrono::sys_time<std::chrono::milliseconds> GenerateTime{};
    int64_t WorkerId = 0;
    int64_t Sequence = 0;
};

}  // namespace stalwyn
