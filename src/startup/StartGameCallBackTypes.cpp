// The login blackboard has no script binding of its own: the scripts reach its readers and
// writers, and the start-page values, through the reflection path.
#include "startup/StartGameCallBack.h"

#include <mutex>

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "startup/StartupModule.h"

namespace stalwyn {

// The once_flag makes repeated calls harmless: the enum and the class are registered on the first
// call and later calls return without effect.
void RegisterStartGameCallBackTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        using S = StartGameCallBack;
        // The setter and getter for the page use int32_t and not this enum, so the names serve as
        // readable constants: Login stands for 1, and passing 1 to SetSwitchStartGameCallBack has
        // the same meaning.
        reflect::Enum<GameStartPageEnum>("GameStartPageEnum")
            .Value("Default", GameStartPageEnum::Default)
            .Value("Login", GameStartPageEnum::Login)
            .Value("SelectSever", GameStartPageEnum::SelectSever);
        // The getters that return const std::string& are wrapped in lambdas whose deduced return
        // type is std::string, so the reflection path receives a copy that a later setter cannot
        // change. Getters that return numbers or a bool already return by value and are registered
        // directly.
        reflect::Class<S>("StartGameCallBack")
            .StaticMethod("CallBackPage", &S::CallBackPage)
            .StaticMethod("Account", [] { return S::Account(); })
            .StaticMethod("Token", [] { return S::Token(); })
            .StaticMethod("Age", &S::Age)
            .StaticMethod("IP", [] { return S::IP(); })
            .StaticMethod("Port", [] { return S::Port(); })
            .StaticMethod("IsRelogin", &S::IsRelogin)
            .StaticMethod("ReloginUserid", [] { return S::ReloginUserid(); })
            .StaticMethod("ReloginToken", [] { return S::ReloginToken(); })
            .StaticMethod("ReloginRoleId", &S::ReloginRoleId)
            .StaticMethod("SetSwitchStartGameCallBack", &S::SetSwitchStartGameCallBack)
            .StaticMethod("SetAccountToken", [](std::string account, std::string token, int32_t age) {
                // The parameters are the lambda's own copies, so moving them on saves a second
                // copy and leaves the caller's strings alone.
                S::SetAccountToken(std::move(account), std::move(token), age);
            })
            .StaticMethod("SetReLoginState", &S::SetReLoginState)
            .StaticMethod("SetLastServerInfo", [](std::string ip, std::string port) {
                S::SetLastServerInfo(std::move(ip), std::move(port));
            })
            .StaticMethod("SetReloginToken", [](std::string userid, std::string token) {
                S::SetReloginToken(std::move(userid), std::move(token));
            })
            .StaticMethod("SetReloginRoleId", &S::SetReloginRoleId);
    });
}

}  // namespace stalwyn
