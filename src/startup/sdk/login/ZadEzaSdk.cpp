/*
 * Drives login and the age-compliance check through a replaceable platform SDK. A login result is
 * moved to the main thread, stored, passed to the scripts as JSON, and followed by a compliance
 * check if none has settled yet. The check's result code then sets a state that scripts poll, or
 * logs the user out or switches account. The singleton slot is shared state: compliance results
 * are delivered to whichever wrapper it holds at that moment.
 */
#include "startup/sdk/login/ZadEzaSdk.h"

#include "core/log/Log.h"
#include "net/NetManager.h"
#include "startup/AdjustSdk.h"
#include "startup/FireBaseSdk.h"
#include "startup/SolarEngineSdk.h"
#include "startup/sdk/login/SdkMainThread.h"

#ifndef STALWYN_ZADEZA_CLIENT_ID
#define STALWYN_ZADEZA_CLIENT_ID ""
#endif
#ifndef STALWYN_ZADEZA_CLIENT_TOKEN
#define STALWYN_ZADEZA_CLIENT_TOKEN ""
#endif

namespace stalwyn {
namespace {

constexpr const char* kTag = "ZadEzaSdk";

std::shared_ptr<ZadEzaSdk>& Slot() {
    static std::shared_ptr<ZadEzaSdk> instance;
    return instance;
}

// Kept apart from the wrapper, so it survives ResetInstance and the next wrapper picks it up.
std::shared_ptr<sdk::LoginSdk>& PlatformSdk() {
    static std::shared_ptr<sdk::LoginSdk> platformSdk;
    return platformSdk;
}

// A sink replaces the NetManager post; a step never goes to both.
void Track(TrackingType step) {
    if (ZadEzaSdk::trackingSink) return ZadEzaSdk::trackingSink(step);
    NetManager::Tracking(step);
}

void TrackEvent(const char* name) {
    SolarEngineSdk::Instance()->TrackCustomEvent(name, sdk::AnalyticsProperties{});
}

}  // namespace

std::string ZadEzaSdk::_clientId = STALWYN_ZADEZA_CLIENT_ID;
std::string ZadEzaSdk::_clientToken = STALWYN_ZADEZA_CLIENT_TOKEN;

std::shared_ptr<ZadEzaSdk> ZadEzaSdk::Instance() {
    if (!Slot()) {
        // The slot is filled before InitSDK, because the compliance handler registered there finds
        // the wrapper through Slot().
        Slot() = std::make_shared<ZadEzaSdk>();
        Slot()->InitSDK();
    }
    return Slot();
}

// Others may still hold the old wrapper, but compliance results arriving while the slot is empty
// are dropped.
void ZadEzaSdk::ResetInstance() { Slot().reset(); }

void ZadEzaSdk::SetPlatformSdk(std::shared_ptr<sdk::LoginSdk> platformSdk) {
    PlatformSdk() = std::move(platformSdk);
}

ZadEzaSdk::ZadEzaSdk() {
    // Falling back to NullLoginSdk keeps sdk_ non-null, so the other methods call it without a
    // check.
    sdk_ = PlatformSdk() ? PlatformSdk() : std::make_shared<sdk::NullLoginSdk>();
}

void ZadEzaSdk::InitSDK() {
    sdk::LoginSdkOptions options;
    options.clientId = _clientId;
    options.clientToken = _clientToken;
    options.enableLog = true;
    options.region = 0;
    options.preferredLanguage = 1;
    sdk_->Init(options);
    sdk::ComplianceOptions compliance;
    compliance.showSwitchAccount = true;
    compliance.useAgeRange = false;
    sdk_->Init(options, compliance);
    // One handler for the run; it acts on the singleton, on the main thread.
    sdk_->RegisterComplianceCallback([](int code, const std::string& errorMsg) {
        // The message is captured by value because the queued action can run after the SDK's
        // reference has gone.
        SdkMainThread::Run([code, errorMsg] {
            if (auto self = Slot()) self->ComplianceCallback(code, errorMsg);
        });
    });
}

void ZadEzaSdk::Login() {
    // Tracked before the attempt, so cancelled and failed logins count as started too.
    Track(TrackingType::ZadezaLogin);
    AdjustSdk::Instance();
    FireBaseSdk::Instance();
    TrackEvent("zadeza_login");
    LoginAsync();
}

void ZadEzaSdk::LoginAsync() {
    // A weak reference lets a late result be dropped if the wrapper has gone, instead of keeping
    // it alive.
    std::weak_ptr<SdkBase> weak = weak_from_this();
    try {
        sdk_->Login({"basic_info"}, [weak](const sdk::LoginResult& result) {
            SdkMainThread::Run([weak, result] {
                if (auto self = std::static_pointer_cast<ZadEzaSdk>(weak.lock())) self->OnLoginResult(result);
            });
        });
    } catch (const std::exception& e) {
        // An SDK call that throws is reported like a failed login, so the scripts still get event
        // 2.
        OnLoginResult(sdk::LoginResult{sdk::LoginResult::Kind::Failed, {}, e.what()});
    }
}

void ZadEzaSdk::OnLoginResult(const sdk::LoginResult& result) {
    const auto fail = [this](const std::string& what) {
        Log::LogInfoFormat(kTag, "登录失败，出现异常：{0}", what);
        if (_luaCallback) _luaCallback(2, "Error");
    };
    switch (result.kind) {
        case sdk::LoginResult::Kind::Cancelled:
            Log::LogInfo(kTag, "用户取消登录");
            if (_luaCallback) _luaCallback(2, "Error");
            return;
        case sdk::LoginResult::Kind::Failed:
            return fail(result.error);
        case sdk::LoginResult::Kind::Success:
            break;
    }
    try {
        const sdk::LoginAccount& account = result.account;
        Log::LogInfo(kTag, "登录成功，当前用户 ID：" + account.unionId);
        // Stored before the callback, so a script handling event 1 can already ask for the access
        // token.
        _currentAccount = account;
        const std::string json = sdk::ToJson(account).dump();
        if (json.empty()) {
            Log::LogWarning(kTag, "登录结果 JSON 字符串为空");
            return;
        }
        if (_luaCallback) _luaCallback(1, json);
        // A result of 1 or 2 from an earlier check is kept and no new one starts; Logout resets it
        // to 0. An exception from here or from the callback is also reported as event 2, even if
        // event 1 was already delivered.
        if (hasAntiAddictionState() == AntiAddictionState_NotChecked) StartCheckCompliance(account.unionId);
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

void ZadEzaSdk::Logout() {
    if (auto self = Slot()) self->SethasAntiAddictionState(AntiAddictionState_NotChecked);
    _currentAccount.reset();
    sdk_->Logout();
}

void ZadEzaSdk::SwitchAccount() {
    // Logging out first clears the compliance state, so the next successful login is checked anew:
    // 2 becomes 0, and OnLoginResult starts a check.
    Logout();
    Login();
}

// Asks the SDK rather than the stored account. The lambdas hold no reference to the wrapper, so
// done is called even if it has been released.
void ZadEzaSdk::GetUserId(std::function<void(const std::string&)> done) {
    sdk_->GetCurrentAccount([done = std::move(done)](const std::optional<sdk::LoginAccount>& account) {
        SdkMainThread::Run([done, account] {
            std::string id;
            if (account) {
                id = account->unionId;
            } else {
                Log::LogWarning(kTag, "获取用户 ID 失败，用户未登录");
            }
            if (done) done(id);
        });
    });
}

std::string ZadEzaSdk::GetAccessTokenJson() const {
    if (!_currentAccount || !_currentAccount->accessToken) return "";
    const std::string json = sdk::ToJson(*_currentAccount->accessToken).dump();
    if (json.empty()) {
        Log::LogWarning(kTag, "获取 AccessToken 失败，返回的 JSON 字符串为空");
        return "";
    }
    Log::LogInfo(kTag, "获取 AccessToken 成功：");
    return json;
}

// Returns a settled 1 or 2 at once. A 0 means either that nobody is logged in or that a check was
// just started, so callers poll again.
int32_t ZadEzaSdk::CheckAntiAddiction() {
    if (!_currentAccount) {
        Log::LogWarning(kTag, "当前用户未登录，无法进行防沉迷检查");
        return 0;
    }
    if (hasAntiAddictionState() != AntiAddictionState_NotChecked) return hasAntiAddictionState();
    StartCheckCompliance(_currentAccount->unionId);
    return 0;
}

void ZadEzaSdk::StartCheckCompliance(const std::string& userIdentifier) {
    // Reset before StartCompliance, since an SDK that answers immediately on the main thread would
    // otherwise have its result overwritten.
    SethasAntiAddictionState(AntiAddictionState_NotChecked);
    sdk_->StartCompliance(userIdentifier);
    Track(TrackingType::CheckCompliance);
    TrackEvent("check_compliance");
}

// Code 500 settles the state at 2 and 1100 at 1, and both track the check as completed. Code 1200
// returns it to 0 without tracking, so a later CheckAntiAddiction starts again.
void ZadEzaSdk::ComplianceCallback(int32_t code, const std::string& errorMsg) {
    Log::LogInfoFormat(kTag, "防沉迷认证回调，code: {0}, errorMsg: {1}", code, errorMsg);
    const auto settle = [this](int32_t state) {
        SethasAntiAddictionState(state);
        Track(TrackingType::CheckComplianceSuccess);
        AdjustSdk::Instance();
        FireBaseSdk::Instance();
        TrackEvent("check_compliance_success");
    };
    switch (code) {
        case 500: return settle(AntiAddictionState_Compliant);
        case 1100: return settle(AntiAddictionState_NonCompliant);
        case 1200: return SethasAntiAddictionState(AntiAddictionState_NotChecked);
        case 1000:
        // 1000 and 9002 share the logout; 1001 logs out and then starts a new login.
        case 9002: return Logout();
        case 1001: return SwitchAccount();
        default: Log::LogInfo(kTag, "其他可选回调"); return;
    }
}

}  // namespace stalwyn
