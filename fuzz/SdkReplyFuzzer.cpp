// Replies of the Android login agent come from outside the client: any text delivered to the
// receiver either is refused whole (the account keeps every previous value) or is taken whole (the
// account holds what the reply says).
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "startup/sdk/login/AndroidMessage.h"
#include "startup/sdk/login/CorvaneAndroidSdk.h"

using stalwyn::AndroidMessage;
using stalwyn::CorvaneAndroidSdk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto sdk = [] {
        auto s = CorvaneAndroidSdk::Instance();
        AndroidMessage::OnAndroidMessageReceived(
            R"({"messageType":1,"sdkUserId":"before","sdkToken":"t","channelId":1,"age":30,"isRealName":false})");
        return s;
    }();
    const auto userId = sdk->sdkUserId();
    const auto token = sdk->SdkToken();
    const auto channel = sdk->ChannelId();
    const int age = sdk->Age();
    const bool realName = sdk->IsRealName();
    const std::string message(reinterpret_cast<const char*>(data), size);
    bool threw = false;
    try {
        AndroidMessage::OnAndroidMessageReceived(message);
    } catch (...) {
        threw = true;
    }
    const bool unchanged = sdk->sdkUserId() == userId && sdk->SdkToken() == token && sdk->ChannelId() == channel &&
                           sdk->Age() == age && sdk->IsRealName() == realName;
    if (threw) FUZZ_CHECK(unchanged);
    if (!unchanged) {
        // Taken whole: a type-1 object whose age is the reply's.
        const auto json = nlohmann::json::parse(message, nullptr, false);
        FUZZ_CHECK(json.is_object() && json.value("messageType", 0) == 1);
        FUZZ_CHECK(sdk->HasLogined());
        FUZZ_CHECK(stalwyn::JsonInt(json, "age") == sdk->Age());
        FUZZ_CHECK(stalwyn::JsonBool(json, "isRealName") == sdk->IsRealName());
    }
    return 0;
}
