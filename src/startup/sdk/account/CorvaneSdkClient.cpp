#include "startup/sdk/account/CorvaneSdkClient.h"

#include "core/paths/Config.h"
#include "core/paths/PathTool.h"
#include "net/http/HttpRoutineRunner.h"
#include "net/http/SecretMask.h"
#include "platform/device/Console.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/json/CheckedJson.h"
#include "platform/web/HttpClient.h"
#include "startup/sdk/account/AccountChecks.h"
#include "startup/sdk/account/CorvaneEngineSdk.h"
#include "startup/sdk/account/CorvaneSdkView.h"

#ifndef STALWYN_ACCOUNT_SERVER
#define STALWYN_ACCOUNT_SERVER ""
#endif

namespace stalwyn {
namespace {

constexpr const char* kSdkEmailKey = "sdkEmail";
constexpr const char* kSdkHashedPasswordKey = "sdkHashedPassword";
constexpr const char* kRegisterByEmail = "/realname/passportservice";
constexpr const char* kLogout = "/logout";
constexpr const char* kCheckEmail = "/mailcheck";
constexpr const char* kGetChallenge = "/getchallenge";
constexpr const char* kSdkLogin = "/sdklogin";
constexpr const char* kAppId = "120078";
constexpr int32_t kParseFailed = -99999;

std::shared_ptr<sdk::CredentialStore>& Store() {
    static std::shared_ptr<sdk::CredentialStore> store;
    return store;
}

std::string Fill(std::string_view format, const std::string& value) {
    std::string out(format);
    if (const size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

/// A JSON text for the console with what must stay private masked: secrets (password, token)
/// and the real-name data.
template <class Json>
std::string Shown(const Json& json, int indent = -1) {
    Json copy = json;
    if (copy.is_object() && copy.contains("userinfo")) copy["userinfo"] = "***";
    return NetWork::MaskSecrets(copy.dump(indent));
}

// The request bodies, keys in the service's order.
nlohmann::ordered_json Device() {
    nlohmann::ordered_json d;
    d["deviceOS"] = "Windows";
    d["deviceInfo"] = "banshu";
    d["idfa"] = "sfesf";
    return d;
}

nlohmann::ordered_json UserQuery(const std::string& email) {
    nlohmann::ordered_json q;
    q["username"] = email;
    return q;
}

nlohmann::ordered_json RegisterQuery(const std::string& email, const std::string& hash, const std::string& realName,
                                     const std::string& id) {
    nlohmann::ordered_json name, number;
    name["type"] = "102";
    name["userInfo"] = realName;
    number["type"] = "101";
    number["userInfo"] = id;
    nlohmann::ordered_json q;
    q["username"] = email;
    q["type"] = "mail";
    q["password"] = hash;
    q["appid"] = std::string(kAppId);
    q["device"] = Device();
    q["userinfo"] = nlohmann::ordered_json::array({name, number});
    return q;
}

nlohmann::ordered_json LoginQuery(const std::string& email, const std::string& response) {
    nlohmann::ordered_json q;
    q["username"] = email;
    q["type"] = "mail";
    q["password"] = response;
    q["gameid"] = std::string(kAppId);
    q["device"] = Device();
    return q;
}

nlohmann::ordered_json LogoutQuery(const std::string& email, const std::string& userId) {
    nlohmann::ordered_json q;
    q["username"] = email;
    q["userid"] = userId;
    q["gameid"] = std::string(kAppId);
    return q;
}

std::string Url(const char* path) { return CorvaneSdkClient::ServerUrl() + path; }

}  // namespace

std::string& CorvaneSdkClient::ServerUrl() {
    static std::string url = STALWYN_ACCOUNT_SERVER;
    return url;
}

void CorvaneSdkClient::SetCredentialStore(std::shared_ptr<sdk::CredentialStore> store) { Store() = std::move(store); }

sdk::CredentialStore& CorvaneSdkClient::Credentials() {
    if (!Store()) Store() = std::make_shared<sdk::FileCredentialStore>(PathTool::PathCombine(Config::ExternalPath(), "credentials.json"));
    return *Store();
}

CorvaneSdkClient::CorvaneSdkClient(CorvaneEngineSdk* sdk) : _sdk(sdk), http_(std::make_unique<web::HttpClient>()) {
    view_ = CorvaneSdkView::Open(*this);
    if (!view_) engine::Console::LogWarning("the account dialog's UI package \"Identification\" is not loaded; the dialog is not shown");
    // The tip cell is shown with alpha 0; the blocking layer lets touches through.
    _hasChangedPassword = false;
    SetInteractable(true);
    SetInputPlaceholder();
    OnSecondInputChanged();
    SwitchLoginByEmailPage(StageType::Unkonwn);
}

CorvaneSdkClient::~CorvaneSdkClient() { *alive_ = false; }

void CorvaneSdkClient::Refresh() {
    if (view_) view_->Show(*this);
}

nlohmann::ordered_json CorvaneSdkClient::DeviceObject() { return Device(); }

void CorvaneSdkClient::SwitchLoginByEmailPage(StageType) {
    _currentStageType = StageType::LoginByEmail;
    backVisible = false;
    typePage = 3;
    title = LoginByEmailText;
    firstInput.text.clear();
    secondInput.text.clear();
    firstInput.masked = false;
    secondInput.masked = true;
    firstInput.placeholder = EmailInputPlaceholderText;
    secondInput.placeholder = PasswordInputPlaceholderText;
    _lastHashedPassword.reset();
    const auto email = engine::PlayerPrefs::GetString(kSdkEmailKey, "");
    const auto hash = Credentials().Get(kSdkHashedPasswordKey);
    if (!email.empty() && hash && !hash->empty()) {
        firstInput.text = email;
        _lastHashedPassword = *hash;
        secondInput.text = RememberedPasswordFiller;
    }
    SetInputPlaceholder();
    Refresh();
}

void CorvaneSdkClient::SwitchRegisterByEmail_EmailPage(StageType fromStage) {
    _currentStageType = StageType::RegisterByEmail_Email;
    backVisible = true;
    typePage = 2;
    title = RegisterByEmailText;
    firstInput.masked = false;
    emailTip = InputEmailTipText;
    firstInput.placeholder = InputEmailPlaceholderText;
    SetInputPlaceholder();
    firstInput.text = fromStage == StageType::RegisterByEmail_Password ? _email : std::string();
    Refresh();
}

void CorvaneSdkClient::SwitchRegisterByEmail_PasswordPage(StageType) {
    _currentStageType = StageType::RegisterByEmail_Password;
    backVisible = true;
    typePage = 0;
    title = RegisterByEmailText;
    firstInput.placeholder = InputPasswordPlaceholderText;
    secondInput.placeholder = InputConfirmPasswordText;
    firstInput.text.clear();
    secondInput.text.clear();
    firstInput.masked = true;
    secondInput.masked = true;
    SetInputPlaceholder();
    passwordPageTip = Fill(ConfirmEmailTipText, _email);
    Refresh();
}

void CorvaneSdkClient::SwitchRealNamePage(StageType) {
    _currentStageType = StageType::RealName;
    backVisible = true;
    typePage = 1;
    title = RealNameText;
    realNameTip = RealNameTipText;
    firstInput.placeholder = RealNameInputPlaceholderText;
    secondInput.placeholder = RealIdInputPlaceholderText;
    firstInput.text.clear();
    secondInput.text.clear();
    firstInput.masked = false;
    secondInput.masked = false;
    SetInputPlaceholder();
    Refresh();
}

void CorvaneSdkClient::OnRegisterButtonClicked() { SwitchRegisterByEmail_EmailPage(_currentStageType); }

void CorvaneSdkClient::OnBackButtonClicked() {
    switch (_currentStageType) {
        case StageType::RegisterByEmail_Email: return SwitchLoginByEmailPage(_currentStageType);
        case StageType::RegisterByEmail_Password: return SwitchRegisterByEmail_EmailPage(_currentStageType);
        case StageType::RealName: return SwitchRegisterByEmail_PasswordPage(_currentStageType);
        default: return;
    }
}

void CorvaneSdkClient::OnFirstInputChanged() { SetInputPlaceholder(); }

void CorvaneSdkClient::OnSecondInputChanged() {
    if (_currentStageType == StageType::LoginByEmail) _lastHashedPassword.reset();
    SetInputPlaceholder();
}

void CorvaneSdkClient::OnNoClickCellClicked() { PlayTip(FloatNoClickTipText, true); }

void CorvaneSdkClient::PlayTip(const std::string& text, bool isError) {
    tipText = text;
    tipIsError = isError;
    ++tipPlays;
    if (isError) engine::Console::LogError(text); else engine::Console::Log(text);
    Refresh();
}

void CorvaneSdkClient::SetInputPlaceholder() {
    firstInput.placeholderVisible = firstInput.text.empty();
    secondInput.placeholderVisible = secondInput.text.empty();
    Refresh();
}

void CorvaneSdkClient::SetInteractable(bool state) {
    touchBlocked = !state;
    Refresh();
}

void CorvaneSdkClient::CloseDialog() {
    if (closed) return;
    closed = true;
    if (view_) view_->Close();
    if (_sdk) _sdk->SetHasFinished(true);
    http_.reset();
    const auto handlers = Destroy;
    for (const auto& handler : handlers) handler();
}

void CorvaneSdkClient::RunHandler(engine::Routine routine) { NetWork::HttpRoutineRunner::Run(std::move(routine)); }

void CorvaneSdkClient::OnConfirmButtonClicked() {
    switch (_currentStageType) {
        case StageType::RegisterByEmail_Email:
            if (account::CheckEmailFormat(firstInput.text)) {
                _email = firstInput.text;
                SwitchRegisterByEmail_PasswordPage(_currentStageType);
            } else {
                PlayTip(FloatEmailTipText, true);
            }
            return;
        case StageType::RegisterByEmail_Password:
            if (firstInput.text.empty() && secondInput.text.empty()) {
                PlayTip(FloatPasswordEmptyTipText, true);
            } else if (firstInput.text != secondInput.text) {
                PlayTip(FloatPasswordNotSameTipText, true);
            } else {
                _password = secondInput.text;
                SwitchRealNamePage(_currentStageType);
            }
            return;
        case StageType::RealName:
            _realName = firstInput.text;
            _id = secondInput.text;
            if (!account::CheckIdFormat(_id)) return PlayTip(FloatIdErrorText, true);
            if (_realName.empty()) return PlayTip(FloatNameInputErrorText, true);
            return RunHandler(ConfirmRealName());
        default: return;
    }
}

engine::Routine CorvaneSdkClient::ConfirmRealName() {
    const auto alive = alive_;
    auto reply = std::make_shared<std::optional<nlohmann::json>>();
    co_await RegisterByEmail(reply);
    if (!*alive || !*reply) co_return;
    (**reply)["messageType"] = 1;
    const auto handlers = SendMessage;
    for (const auto& handler : handlers) handler(**reply);
    if (!*alive) co_return;
    PlayTip(FloatRegisterSuccessText, false);
    SwitchLoginByEmailPage(_currentStageType);
    CloseDialog();
}

void CorvaneSdkClient::OnEnterGameButtonClicked() {
    _email = firstInput.text;
    _password = secondInput.text;
    // Only both faults together stop here; either one alone goes to the service, whose codes
    // report it.
    if (!account::CheckEmailFormat(_email) && _password.empty()) return PlayTip(FloatLoginInputErrorText, true);
    RunHandler(EnterGame());
}

engine::Routine CorvaneSdkClient::EnterGame() {
    const auto alive = alive_;
    auto reply = std::make_shared<std::optional<nlohmann::json>>();
    co_await Login(reply);
    if (!*alive || !*reply) co_return;
    (**reply)["messageType"] = 1;
    const auto handlers = SendMessage;
    for (const auto& handler : handlers) handler(**reply);
    if (*alive) CloseDialog();
}

void CorvaneSdkClient::Remember(const std::string& hash) {
    engine::PlayerPrefs::SetString(kSdkEmailKey, _email);
    engine::PlayerPrefs::Save();
    if (!Credentials().Set(kSdkHashedPasswordKey, hash))
        engine::Console::LogWarning("the login could not be remembered: the credential store refused it");
}

engine::Routine CorvaneSdkClient::RegisterByEmail(std::shared_ptr<std::optional<nlohmann::json>> result) {
    const auto alive = alive_;
    result->reset();
    auto text = std::make_shared<std::optional<std::string>>();
    co_await GetWithParamsAsync(Url(kCheckEmail), UserQuery(_email), text);
    if (!*alive) co_return;
    std::optional<nlohmann::json> reply;
    int32_t ret = ParseJson(*text, reply);
    if (ret != 1000) {
        PlayTip(Fill(FloatRegisterFailedText, account::GetErrorCodeMessage(ret)), true);
        co_return;
    }
    const std::string hash = account::GenerateMD5(_password);
    nlohmann::ordered_json request = RegisterQuery(_email, hash, _realName, _id);
    co_await GetWithParamsAsync(Url(kRegisterByEmail), std::move(request), text);
    if (!*alive) co_return;
    ret = ParseJson(*text, reply);
    if (ret != 1102) {
        PlayTip(Fill(FloatRegisterFailedText, account::GetErrorCodeMessage(ret)), true);
        co_return;
    }
    Remember(hash);
    *result = std::move(reply);
}

engine::Routine CorvaneSdkClient::Login(std::shared_ptr<std::optional<nlohmann::json>> result) {
    const auto alive = alive_;
    result->reset();
    auto text = std::make_shared<std::optional<std::string>>();
    co_await GetWithParamsAsync(Url(kGetChallenge), UserQuery(_email), text);
    if (!*alive) co_return;
    std::optional<nlohmann::json> reply;
    int32_t ret = ParseJson(*text, reply);
    if (ret != 1400) {
        PlayTip(Fill(FloatLoginFailedText, account::GetErrorCodeMessage(ret)), true);
        co_return;
    }
    const std::string hash = _lastHashedPassword ? *_lastHashedPassword : account::GenerateMD5(_password);
    const auto challenge = reply->find("challenge");
    const std::string challengeText =
        challenge == reply->end() ? "" : (challenge->is_string() ? challenge->get<std::string>() : challenge->dump());
    const std::string response = account::GenerateMD5(hash + challengeText);
    nlohmann::ordered_json request = LoginQuery(_email, response);
    co_await GetWithParamsAsync(Url(kSdkLogin), std::move(request), text);
    if (!*alive) co_return;
    ret = ParseJson(*text, reply);
    if (ret != 1500) {
        PlayTip(Fill(FloatLoginFailedText, account::GetErrorCodeMessage(ret)), true);
        co_return;
    }
    Remember(hash);
    if (const auto id = reply->find("userid"); id != reply->end()) _lastUserId = id->is_string() ? id->get<std::string>() : id->dump();
    *result = std::move(reply);
}

engine::Routine CorvaneSdkClient::Logout() {
    auto text = std::make_shared<std::optional<std::string>>();
    co_await GetWithParamsAsync(Url(kLogout), LogoutQuery(_email, _lastUserId), text);
}

engine::Routine CorvaneSdkClient::GetWithParamsAsync(std::string baseUrl, nlohmann::ordered_json json,
                                                     std::shared_ptr<std::optional<std::string>> result) {
    engine::Console::Log("query json is : " + Shown(json, 2));
    const std::string url = baseUrl + "?" + account::FormUrlEncode(json.dump());
    const std::string shownUrl = baseUrl + "?" + account::FormUrlEncode(Shown(json));
    co_await GetAsync(url, shownUrl, result);
}

engine::Routine CorvaneSdkClient::GetAsync(std::string url, std::string shownUrl,
                                           std::shared_ptr<std::optional<std::string>> result) {
    const auto alive = alive_;
    result->reset();
    if (!http_) co_return;
    SetInteractable(false);
    engine::Console::Log("final request url is : " + shownUrl);
    std::shared_ptr<web::HttpOperation> op = http_->Get(url);
    co_await std::static_pointer_cast<engine::AsyncOperation>(op);
    if (!*alive) co_return;
    const web::WebResponse& response = op->response();
    std::string failure;
    if (response.result == web::WebRequestResult::ConnectionError || response.responseCode == 0) {
        failure = response.error.empty() ? "the request got no answer" : response.error;
    } else if (response.responseCode < 200 || response.responseCode > 299) {
        failure = "Response status code does not indicate success: " + std::to_string(response.responseCode);
    }
    if (failure.empty()) {
        *result = std::string(response.data.begin(), response.data.end());
    } else {
        engine::Console::LogError(failure);
        PlayTip(Fill(FloatHttpExceptionText, failure), true);
    }
    SetInteractable(true);
}

int32_t CorvaneSdkClient::ParseJson(const std::optional<std::string>& json, std::optional<nlohmann::json>& jObject) {
    engine::Console::Log("parsing json string : " + NetWork::MaskSecrets(json.value_or("")));
    jObject.reset();
    try {
        if (!json) throw std::invalid_argument("no reply to parse");
        auto parsed = stalwyn::json::Parse(*json, "the reply");
        if (!parsed.is_object()) throw std::invalid_argument("the reply is not a JSON object");
        const auto ret = parsed.find("ret");
        if (ret == parsed.end() || !ret->is_number_integer()) throw std::invalid_argument("the reply has no integer \"ret\"");
        const int32_t code = stalwyn::json::As<int32_t>(*ret, "ret");
        jObject = std::move(parsed);
        return code;
    } catch (const std::exception& e) {
        PlayTip(e.what(), true);
        return kParseFailed;
    }
}

}  // namespace stalwyn
