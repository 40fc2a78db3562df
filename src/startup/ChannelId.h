#pragma once
// The channel a check-in reply names. Replies may carry numbers outside this list; they are kept
// as they come.
#include <cstdint>

namespace stalwyn {

enum class ChannelId : int32_t {
    NoSdk = 0,
    CorvaneAndroid = 1,
    CorvaneiOS = 2,
    CorvaneEngine = 3,
    ZadEzaAndroid = 4,
};

}  // namespace stalwyn
