/*
 * Turns accounts and tokens into JSON objects, and gives the null SDK's answers on the caller's
 * thread before the call returns.
 */
#include "platform/sdk/LoginSdk.h"

namespace stalwyn::sdk {

nlohmann::json ToJson(const LoginAccessToken& token) {
    // The scopes become an array in sorted order, since they come from a std::set.
    return {{"kid", token.kid},
            {"tokenType", token.tokenType},
            {"macKey", token.macKey},
            {"macAlgorithm", token.macAlgorithm},
            {"scopeSet", token.scopeSet}};
}

nlohmann::json ToJson(const LoginAccount& account) {
    nlohmann::json out = {{"openId", account.openId}, {"unionId", account.unionId},
                          {"name", account.name},     {"avatar", account.avatar},
                          {"email", account.email}};
    // The key is present either way: an account without a token gets JSON null.
    out["accessToken"] = account.accessToken ? ToJson(*account.accessToken) : nlohmann::json();
    return out;
}

void NullLoginSdk::Login(const std::vector<std::string>&, LoginDone done) {
    if (done) done(LoginResult{LoginResult::Kind::Failed, {}, "no login service in this build"});
}

void NullLoginSdk::GetCurrentAccount(AccountDone done) {
    if (done) done(std::nullopt);
}

}  // namespace stalwyn::sdk
