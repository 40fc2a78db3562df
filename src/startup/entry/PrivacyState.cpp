/*
 * Loads the built-in UI packages that the early dialogs are made from, and runs the user agreement
 * dialog with its text view. OnEnter only starts PackageRoutine, which finishes the state by
 * itself; the agreement appears when OpenUpdatePrivacy is called and needs the Update package by
 * then. The agreement texts come from Config.json, read asynchronously, and the links in the
 * dialog react only after that read has succeeded. Callbacks that may outlive the state go through
 * the shared holder self_, which the destructor sets to null.
 */
#include "startup/entry/PrivacyState.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/files/StreamingAssetsLoader.h"
#include "core/ids/Common.h"
#include "core/log/Log.h"
#include "platform/device/Application.h"
#include "platform/device/ConfinedPath.h"
#include "platform/device/Console.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/json/CheckedJson.h"
#include "platform/ui/events/EventContext.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/textfields/GRichTextField.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "PrivacyState";
constexpr const char* kPackage = "Update";
// The agreement texts stay small; a larger file is not a configuration.
constexpr size_t kMaxConfigBytes = 256 * 1024;

// Gives null both when the package has no such item and when the item is not a GComponent.
std::shared_ptr<ui::GComponent> CreateComponent(const char* name) {
    return std::dynamic_pointer_cast<ui::GComponent>(ui::UIPackage::CreateObject(kPackage, name));
}

// A null parent, an unknown name and a child of another type all give null, so lookups can be
// nested without a check at each level.
template <class T = ui::GObject>
std::shared_ptr<T> Child(const std::shared_ptr<ui::GComponent>& parent, const char* name) {
    return parent ? std::dynamic_pointer_cast<T>(parent->GetChild(name)) : nullptr;
}

// A missing field is skipped silently, so a layout without it still opens.
void SetText(const std::shared_ptr<ui::GComponent>& parent, const char* name, const std::string& text) {
    if (auto field = Child<ui::GTextField>(parent, name)) field->setText(text);
}

// Rounds down to whole units to keep the object off half positions: a root 1080 wide and an object
// 701 wide give 189, not 189.5. Without a root the object stays where it is.
void Center(ui::GObject& object) {
    auto root = ui::GRoot::inst();
    if (!root) return;
    object.SetXY(std::floor((root->width() - object.width()) / 2),
                 std::floor((root->height() - object.height()) / 2));
}

// When the button is missing, the action is simply not attached and nothing is logged.
void OnClick(const std::shared_ptr<ui::GComponent>& parent, const char* name, std::function<void()> action) {
    if (auto button = Child(parent, name)) WidgetManager::setClick(button.get(), std::move(action), std::nullopt);
}

}  // namespace

// Turns a package name into its description file, "Update" into "Update_fui.bytes". On failure the
// result is empty and the reader's reason is left in problem for the caller to log.
std::optional<std::vector<uint8_t>> PrivacyState::LoadBuiltinDescription(const std::string& packageName,
                                                                         std::string* problem) {
    // The built-in resources live in "<data folder>/Resources"; the name never leaves it, and
    // only a regular file is read (a FIFO there would hold the frame for good).
    const std::optional<std::string> bytes = engine::ConfinedPath::ReadRegularFileBeneath(
        engine::Application::dataPath() + "/Resources", packageName + "_fui.bytes", problem);
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

void PrivacyState::OnEnter() {
    _isFinish = false;
    StartRoutine(PackageRoutine());
}

engine::Routine PrivacyState::PackageRoutine() {
    Log::LogInfo(kTag, "PrivacyState==========1");
    // Packages that are already registered are skipped, so entering the state again does not load
    // them twice. The frame awaited before each load keeps the two file reads out of the same
    // frame.
    for (const std::string name : {"Update", "BlackBorder"}) {
        if (ui::UIPackage::GetByName(name)) continue;
        co_await engine::NextFrame{};
        std::string problem;
        auto description = LoadBuiltinDescription(name, &problem);
        if (!description) {
            engine::Console::Write(engine::LogType::Error,
                                   "[PrivacyState] 加载包描述失败: " + name + " (" + problem + ")");
            // A package that cannot be read does not hold up the other one, and the state still
            // finishes; the gap shows later, when CreateComponent returns null.
            continue;
        }
        std::string error;
        // Items load on demand from the same built-in folder; none is awaited here.
        auto package = ui::UIPackage::AddPackage(std::move(*description), name, {}, &error);
        if (!package) engine::Console::Write(engine::LogType::Error, "[PrivacyState] " + name + ": " + error);
    }
    Log::LogInfo(kTag, "PrivacyState==========2");
    _isFinish = true;
}

// The holder is cleared first, so a file read or link click that arrives later finds null and does
// nothing.
PrivacyState::~PrivacyState() {
    *self_ = nullptr;
    Exit();
}

void PrivacyState::Exit() {
    // Resetting the pointers lets the destructor call this again after a normal exit without
    // disposing of a dialog twice.
    for (auto* dialog : {&privacyDialog_, &ContentDialog_}) {
        if (*dialog) (*dialog)->Dispose();
        dialog->reset();
    }
}

void PrivacyState::OpenUpdatePrivacy() {
    privacyDialog_ = CreateComponent("mc_agreementTips");
    if (!privacyDialog_) {
        Log::LogError(kTag, "OpenUpdatePrivacy: package Update has no mc_agreementTips");
        return;
    }
    if (auto root = ui::GRoot::inst()) root->AddChild(privacyDialog_);
    SetPrivacyWidgetComponent();
}

// Needs privacyDialog_ to be set, since Center takes it by reference; OpenUpdatePrivacy returns
// early when creation fails.
void PrivacyState::SetPrivacyWidgetComponent() {
    Center(*privacyDialog_);
    SetText(privacyDialog_, "text_content",
            "感谢您使用本游戏。您使用本游戏前应当阅读并同意游戏用户协议和隐私保护指引，如您拒绝，将无法进入游戏。");
    // The href values 1 and 2 are the link data that YiSiOnLink parses to choose the text, so both
    // places have to change together.
    SetText(privacyDialog_, "text_agreement", "点击查看<a href='1'>用户协议</a>和<a href='2'>隐私政策</a>");
    SetText(privacyDialog_, "text_title", "用户协议和隐私保护指引");
    OnClick(privacyDialog_, "btn_cancel", [] { Common::ExitGame(); });
    OnClick(privacyDialog_, "btn_close", [] { Common::ExitGame(); });
    // Consent is stored before the dialog goes away, while cancel and close exit the game and
    // store nothing.
    OnClick(privacyDialog_, "btn_confirm", [this] {
        engine::PlayerPrefs::SetInt(PrivacyPrefsString, 1);
        if (privacyDialog_) {
            privacyDialog_->setVisible(false);
            privacyDialog_->Dispose();
            privacyDialog_.reset();
        }
        _isFinish = true;
    });
    // The read may end after this state is gone, so the callback keeps a copy of the shared holder
    // and not a raw this.
    auto self = self_;
    StartRoutine(StreamingAssetsLoader::ReadTextFileAsync(
        "Config.json", [self](const std::optional<std::string>& text) {
            if (*self) (*self)->ReadUserConfig(text);
        }));
}

void PrivacyState::ReadUserConfig(const std::optional<std::string>& text) {
    // On a missing, oversized or malformed file the method returns before the link listener is
    // attached: the links then do nothing, while the buttons set earlier keep working.
    if (!text || text->size() > kMaxConfigBytes) {
        engine::Console::Write(engine::LogType::Error, "[PrivacyState] 加载 Config.json 失败");
        return;
    }
    try {
        const auto config = json::Parse(*text, "Config.json");
        if (!config.is_object()) json::Fail("Config.json", "expected an object");
        // The values are gathered in a local and moved over at the end, so a JSON error halfway
        // leaves userConfig_ as it was.
        UserConfig read;
        read.UserTitle1 = json::Get<std::string>(config, "UserTitle1", "", "");
        read.UserContent1 = json::Get<std::string>(config, "UserContent1", "", "");
        read.UserTitle2 = json::Get<std::string>(config, "UserTitle2", "", "");
        read.UserContent2 = json::Get<std::string>(config, "UserContent2", "", "");
        userConfig_ = std::move(read);
    } catch (const json::JsonError& e) {
        engine::Console::Write(engine::LogType::Error, std::string("[PrivacyState] 加载 Config.json 失败: ") + e.what());
        return;
    }
    // The player may have confirmed before the file arrived; privacyDialog_ is then null, Child
    // returns null and no listener is set.
    auto link = Child(privacyDialog_, "text_agreement");
    if (!link) return;
    auto self = self_;
    WidgetManager::SetListener1(link.get(), "onClickLink", [self](ui::EventContext& context) {
        if (*self) (*self)->YiSiOnLink(context.dataText());
    });
}

void PrivacyState::YiSiOnLink(const std::string& linkData) {
    int link = 0;
    try {
        size_t used = 0;
        link = std::stoi(linkData, &used);
        // std::stoi stops at the first character that is not a digit, so "1a" gives 1 with one of
        // two characters used and is turned away here. Text without a number, or one out of range,
        // throws and is ignored as well.
        if (used != linkData.size()) return;
    } catch (const std::exception&) {
        return;
    }
    // The text dialog is built at the first link click and then kept. Later clicks only change its
    // text and visibility, so its button actions are attached once.
    if (!ContentDialog_) {
        ContentDialog_ = CreateComponent("mc_agreementContent");
        if (!ContentDialog_) {
            Log::LogError(kTag, "YiSiOnLink: package Update has no mc_agreementContent");
            return;
        }
        auto background = Child<ui::GComponent>(ContentDialog_, "mc_commonTipsBg");
        text_title_ = Child<ui::GTextField>(background, "text_title");
        mc_textContent_ = Child<ui::GTextField>(Child<ui::GComponent>(ContentDialog_, "mc_textContent"), "text_content");
        // Going back hides the text dialog without disposing of it and shows the agreement again,
        // so the player still has to confirm or leave.
        auto back = [this] {
            if (privacyDialog_) privacyDialog_->setVisible(true);
            if (ContentDialog_) ContentDialog_->setVisible(false);
        };
        OnClick(background, "btn_tipsClose", back);
        OnClick(ContentDialog_, "btn_close", back);
    }
    Center(*ContentDialog_);
    ContentDialog_->setVisible(true);
    if (link != 1 && link != 2) return;
    // The texts are filled in by now, because the listener that leads here is attached only after
    // userConfig_ has been read. Link 1 takes the first title and content, link 2 the second.
    if (text_title_) text_title_->setText(link == 1 ? userConfig_.UserTitle1 : userConfig_.UserTitle2);
    if (mc_textContent_) mc_textContent_->setText(link == 1 ? userConfig_.UserContent1 : userConfig_.UserContent2);
    if (privacyDialog_) privacyDialog_->setVisible(false);
    // The dialog is not put on the root when it is created, so this call is what brings it on
    // stage.
    if (auto root = ui::GRoot::inst()) root->AddChild(ContentDialog_);
}

}  // namespace stalwyn
