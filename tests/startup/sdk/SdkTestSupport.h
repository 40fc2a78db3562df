#pragma once
// Shared set-up of the platform-service tests: a recording Android side, a scriptable login SDK
// and analytics recorder installed for the test and removed after it.
#include <memory>

#include "platform/android/RecordingAndroidBridge.h"
#include "platform/sdk/FakeLoginSdk.h"
#include "platform/sdk/RecordingAnalyticsSdk.h"
#include "startup/SolarEngineSdk.h"
#include "startup/sdk/login/ZadEzaSdk.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

class SdkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        android::AndroidBridge::SetCurrent(bridge_);
        ZadEzaSdk::SetPlatformSdk(login_);
        SolarEngineSdk::SetPlatformSdk(analytics_);
    }
    void TearDown() override {
        android::AndroidBridge::SetCurrent(nullptr);
        ZadEzaSdk::SetPlatformSdk(nullptr);
        SolarEngineSdk::SetPlatformSdk(nullptr);
        EngineTest::TearDown();
    }
    /// The analytics events sent so far, by name.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& call : analytics_->calls())
            if (call.operation == "Track") names.push_back(call.text);
        return names;
    }

    std::shared_ptr<android::RecordingAndroidBridge> bridge_ = std::make_shared<android::RecordingAndroidBridge>();
    std::shared_ptr<sdk::FakeLoginSdk> login_ = std::make_shared<sdk::FakeLoginSdk>();
    std::shared_ptr<sdk::RecordingAnalyticsSdk> analytics_ = std::make_shared<sdk::RecordingAnalyticsSdk>();
};

}  // namespace stalwyn::test
