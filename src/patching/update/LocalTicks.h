#pragma once
// The local date and time as 100-nanosecond ticks counted from 0001-01-01 00:00, the time stamp
// of metadata requests.
#include <cstdint>

namespace stalwyn {

int64_t LocalTicksNow();

}  // namespace stalwyn
