/*
 * Provides the one shared wrapper, made on first use, and the two operations that are not inline.
 */
#include "startup/FireBaseSdk.h"

#include "platform/android/AndroidBridge.h"

namespace stalwyn {

std::shared_ptr<FireBaseSdk> FireBaseSdk::Instance() {
    static const std::shared_ptr<FireBaseSdk> instance = std::make_shared<FireBaseSdk>();
    return instance;
}

int32_t FireBaseSdk::GetAndroidSDKVersion() const {
    return android::AndroidBridge::Current().GetStaticIntField("android.os.Build$VERSION", "SDK_INT");
}

engine::Routine FireBaseSdk::InitSDK() {
    // The co_return is what makes this function a coroutine.
    co_return;
}

}  // namespace stalwyn
