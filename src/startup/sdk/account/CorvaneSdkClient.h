#pragma once
// The built-in e-mail account dialog: its four pages and their handlers, the requests to the
// game's own account service (HTTP GET of URL-encoded JSON), the challenge login with MD5, and the
// remembered last login (the e-mail in the stored preferences, the password hash in the
// credential store). A login or registration reply goes to the wrapper through SendMessage.
//
// The dialog's state (inputs, masking, placeholders, title, page, tips, the click-blocking layer)
// is held here as the page rules set it and shown by the view over the UI package
// "Identification" when that package is loaded.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Routine.h"
#include "platform/sdk/CredentialStore.h"

namespace stalwyn::web {
class HttpClient;
}

namespace stalwyn {

class CorvaneEngineSdk;
class CorvaneSdkView;

class CorvaneSdkClient {
public:
    enum class StageType { Unkonwn = 0, LoginByEmail = 1, RegisterByEmail_Email = 2, RegisterByEmail_Password = 3, RealName = 4 };
    enum class RequestType { Unknown = 0, CheckEmail, RegisterByEmail, EncodePassword, LoginByEmail, Logout, VerifyToken };

    static constexpr const char* LoginByEmailText = "邮箱登录";
    static constexpr const char* EmailInputPlaceholderText = "请输入邮箱";
    static constexpr const char* PasswordInputPlaceholderText = "请输入密码";
    static constexpr const char* InputEmailPlaceholderText = "请输入邮箱";
    static constexpr const char* InputPasswordPlaceholderText = "请输入密码";
    static constexpr const char* RealNameText = "实名认证";
    static constexpr const char* RealNameInputPlaceholderText = "请输入真实姓名";
    static constexpr const char* RealIdInputPlaceholderText = "请输入真实身份证";
    static constexpr const char* UserRegisterText = "用户注册";
    static constexpr const char* EnterGameText = "进入游戏";
    static constexpr const char* InputEmailTipText = "温馨提示：请输入正确的邮箱";
    static constexpr const char* RegisterByEmailText = "邮箱注册";
    static constexpr const char* ConfirmButtonText = "确定";
    static constexpr const char* InputConfirmPasswordText = "请输入确认密码";
    static constexpr const char* ConfirmEmailTipText = "您填写的邮箱是{0}，请确认后设置密码";
    static constexpr const char* RealNameTipText = "根据国家法律法规，需要实名认证";
    static constexpr const char* FloatIdErrorText = "请输入正确的身份证号";
    static constexpr const char* FloatEmailTipText = "请输入正确的邮箱";
    static constexpr const char* FloatPasswordEmptyTipText = "密码不能为空";
    static constexpr const char* FloatPasswordNotSameTipText = "两次密码不一样";
    static constexpr const char* FloatRegisterFailedText = "注册失败 : {0}";
    static constexpr const char* FloatLoginFailedText = "登录失败 : {0}";
    static constexpr const char* FloatHttpExceptionText = "Http 请求出错 : {0}";
    static constexpr const char* FloatNoClickTipText = "正在等待请求";
    static constexpr const char* FloatRegisterSuccessText = "注册成功";
    static constexpr const char* FloatLoginInputErrorText = "登录信息输入错误";
    static constexpr const char* FloatNameInputErrorText = "请输入正确的姓名";
    /// What the password input shows for a remembered login.
    static constexpr const char* RememberedPasswordFiller = "*********";

    /// The account service's base URL (an HTTPS URL ending in "/GMServer"; a build setting).
    static std::string& ServerUrl();
    /// Where the password hash is remembered; the desktop file store in the data folder by
    /// default. Null restores the default.
    static void SetCredentialStore(std::shared_ptr<sdk::CredentialStore> store);
    static sdk::CredentialStore& Credentials();

    explicit CorvaneSdkClient(CorvaneEngineSdk* sdk);
    ~CorvaneSdkClient();

    // --- events ---------------------------------------------------------------------------------
    std::vector<std::function<void(const nlohmann::json&)>> SendMessage;
    std::vector<std::function<void()>> Destroy;

    // --- pages and handlers ---------------------------------------------------------------------
    void SwitchLoginByEmailPage(StageType fromStage);
    void SwitchRegisterByEmail_EmailPage(StageType fromStage);
    void SwitchRegisterByEmail_PasswordPage(StageType fromStage);
    void SwitchRealNamePage(StageType fromStage);
    void OnConfirmButtonClicked();
    void OnBackButtonClicked();
    void OnEnterGameButtonClicked();
    void OnRegisterButtonClicked();
    void OnNoClickCellClicked();
    void OnFirstInputChanged();
    void OnSecondInputChanged();
    void PlayTip(const std::string& tipText, bool isError);
    void SetInputPlaceholder();
    void SetInteractable(bool state);
    void CloseDialog();

    // --- requests (each runs as a routine; the result arrives on the main thread) ---------------
    engine::Routine RegisterByEmail(std::shared_ptr<std::optional<nlohmann::json>> result);
    engine::Routine Login(std::shared_ptr<std::optional<nlohmann::json>> result);
    engine::Routine Logout();
    engine::Routine GetWithParamsAsync(std::string baseUrl, nlohmann::ordered_json json,
                                       std::shared_ptr<std::optional<std::string>> result);
    engine::Routine GetAsync(std::string url, std::string shownUrl, std::shared_ptr<std::optional<std::string>> result);
    int32_t ParseJson(const std::optional<std::string>& json, std::optional<nlohmann::json>& jObject);

    // --- the dialog's state ---------------------------------------------------------------------
    struct Input {
        std::string text;
        bool masked = false;
        std::string placeholder;
        bool placeholderVisible = true;
    };
    Input firstInput, secondInput;
    std::string title, realNameTip, emailTip, passwordPageTip, tipText;
    bool tipIsError = false;
    int tipPlays = 0;
    int typePage = 3;  // controller "type" of the page area
    bool backVisible = false;
    bool touchBlocked = false;
    bool closed = false;

    CorvaneSdkView* view() const { return view_.get(); }

    StageType _currentStageType = StageType::Unkonwn;
    std::string _email, _password, _realName, _id;
    std::optional<std::string> _lastHashedPassword;
    bool _hasChangedPassword = false;
    std::string _lastUserId;

private:
    static nlohmann::ordered_json DeviceObject();
    /// Starts a handler's routine; a failure inside ends that handler only.
    void RunHandler(engine::Routine routine);
    engine::Routine ConfirmRealName();
    engine::Routine EnterGame();
    void Remember(const std::string& hash);
    /// Shows the state on the view, when there is one.
    void Refresh();

    CorvaneEngineSdk* _sdk;
    std::unique_ptr<web::HttpClient> http_;
    std::unique_ptr<CorvaneSdkView> view_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace stalwyn
