// Script binding of the login wrappers: the agent, their common base and the three wrappers the
// scripts may fetch. Message handlers take the JSON text the scripts pass.
#include "platform/lua/LuaSharedClass.h"
#include "startup/sdk/RegisterSdkLua.h"
#include "startup/sdk/login/CorvaneAndroidSdk.h"
#include "startup/sdk/login/NoSdk.h"
#include "startup/sdk/login/SdkAgent.h"
#include "startup/sdk/login/ZadEzaSdk.h"
#include "platform/json/CheckedJson.h"

namespace stalwyn {
namespace {

// Arrays, numbers and other non-object JSON throw here, before a wrapper's handler runs, so the
// handlers can look up fields by key.
nlohmann::json ParseObject(const std::string& text) {
    auto json = stalwyn::json::Parse(text, "the reply");
    if (!json.is_object()) throw std::invalid_argument("a JSON object expected");
    return json;
}

// These three call the virtual handler directly, without the type switch and receipt log of
// OnMessageReceived. ZadEzaSdk overrides none of them, so for it the text is still parsed and
// checked, but the base handler then does nothing.
void OnLogin(SdkBase* self, const std::string& json) { self->OnLogin(ParseObject(json)); }
void OnLogout(SdkBase* self, const std::string& json) { self->OnLogout(ParseObject(json)); }
void OnSwitchAccount(SdkBase* self, const std::string& json) { self->OnSwitchAccount(ParseObject(json)); }
// The callback belongs to one wrapper instance, and setting it again replaces the earlier one.
// ZadEzaSdk calls it with 1 and the account JSON after a login, or with 2 and "Error" when the
// login fails or is cancelled.
void SetLuaCallBack(SdkBase* self, SdkBase::luaSdkCallback callback) { self->SetLuaCallBack(std::move(callback)); }
std::string GetChannel(SdkBase* self) { return self->GetChannel(); }
void Login(SdkBase* self) { self->Login(); }
void Logout(SdkBase* self) { self->Logout(); }
void SwitchAccount(SdkBase* self) { self->SwitchAccount(); }

// The Base functions read the fields of SdkBase. A ZadEzaSdk login stores its account in
// _currentAccount and leaves these fields alone, so scripts take that account from the callback's
// JSON.
std::optional<std::string> BaseUserId(SdkBase* self) { return self->sdkUserId(); }
std::optional<std::string> BaseToken(SdkBase* self) { return self->SdkToken(); }
// The channel crosses to the scripts as the enum's number, while GetChannel gives a name.
int32_t BaseChannel(SdkBase* self) { return static_cast<int32_t>(self->ChannelId()); }
int32_t BaseAge(SdkBase* self) { return self->Age(); }
bool BaseRealName(SdkBase* self) { return self->IsRealName(); }
bool BaseLogined(SdkBase* self) { return self->HasLogined(); }
bool BaseFinished(SdkBase* self) { return self->HasFinished(); }
void SetBaseFinished(SdkBase* self, bool value) { self->SetHasFinished(value); }

// SdkAgent does not derive from SdkBase, so it needs its own set of readers even though the names
// largely match.
std::optional<std::string> AgentUserId(SdkAgent* self) { return self->SdkUserId(); }
std::optional<std::string> AgentToken(SdkAgent* self) { return self->SdkToken(); }
int32_t AgentChannel(SdkAgent* self) { return static_cast<int32_t>(self->ChannelId()); }
int32_t AgentAge(SdkAgent* self) { return self->Age(); }
bool AgentRealName(SdkAgent* self) { return self->IsRealName(); }
bool AgentLogined(SdkAgent* self) { return self->HasLogined(); }
bool AgentFinished(SdkAgent* self) { return self->HasFinished(); }
std::string AgentChannelName(SdkAgent* self) { return self->GetChannel(); }

// The answer comes through done rather than as a return value, and may arrive on a later frame
// when the SDK completes on another thread.
void GetUserId(ZadEzaSdk* self, std::function<void(const std::string&)> done) { self->GetUserId(std::move(done)); }

}  // namespace

// The wrapper classes name SdkBase as their base and list only what they add. HasFinished is the
// one property with a setter; the rest are read-only to scripts.
void InstallSdkLoginLua(lua_State* L) {
    lua::LuaSharedClass<SdkBase>(L, "SdkBase")
        .Method<&GetChannel>("GetChannel")
        .Method<&Login>("Login")
        .Method<&Logout>("Logout")
        .Method<&SwitchAccount>("SwitchAccount")
        .Method<&OnLogin>("OnLogin")
        .Method<&OnLogout>("OnLogout")
        .Method<&OnSwitchAccount>("OnSwitchAccount")
        .Method<&SetLuaCallBack>("SetLuaCallBack")
        .Property<&BaseUserId>("sdkUserId")
        .Property<&BaseToken>("SdkToken")
        .Property<&BaseChannel>("ChannelId")
        .Property<&BaseAge>("Age")
        .Property<&BaseRealName>("IsRealName")
        .Property<&BaseLogined>("HasLogined")
        .Property<&BaseFinished, &SetBaseFinished>("HasFinished");
    // Instance is a property, so merely reading it runs CreateInstance. SetGameUserId is static
    // and therefore bound as a Function, without an agent as first argument.
    lua::LuaSharedClass<SdkAgent>(L, "SdkAgent")
        .StaticProperty<&SdkAgent::Instance>("Instance")
        .Method<&AgentChannelName>("GetChannel")
        .Function<&SdkAgent::SetGameUserId>("SetGameUserId")
        .Property<&AgentUserId>("SdkUserId")
        .Property<&AgentToken>("SdkToken")
        .Property<&AgentChannel>("ChannelId")
        .Property<&AgentAge>("Age")
        .Property<&AgentRealName>("IsRealName")
        .Property<&AgentLogined>("HasLogined")
        .Property<&AgentFinished>("HasFinished");
    lua::LuaSharedClass<NoSdk>(L, "NoSdk").Base<SdkBase>().StaticProperty<&NoSdk::Instance>("Instance");
    lua::LuaSharedClass<CorvaneAndroidSdk>(L, "CorvaneAndroidSdk")
        .Base<SdkBase>()
        .StaticProperty<&CorvaneAndroidSdk::Instance>("Instance")
        .Function<&CorvaneAndroidSdk::HasAndroidSdk>("HasAndroidSdk");
    // Reading Instance for the first time also initialises the SDK. Scripts can read the
    // compliance state (0 not checked, 1 non-compliant, 2 compliant) but cannot set it, and the
    // steps that start a check or take its result are not bound.
    lua::LuaSharedClass<ZadEzaSdk>(L, "ZadEzaSdk")
        .Base<SdkBase>()
        .StaticProperty<&ZadEzaSdk::Instance>("Instance")
        .Method<&ZadEzaSdk::InitSDK>("InitSDK")
        .Method<&GetUserId>("GetUserId")
        .Method<&ZadEzaSdk::GetAccessTokenJson>("GetAccessTokenJson")
        .Method<&ZadEzaSdk::CheckAntiAddiction>("CheckAntiAddiction")
        .Property<&ZadEzaSdk::hasAntiAddictionState>("hasAntiAddictionState");
}

}  // namespace stalwyn
