// The platform services as the scripts reach them, through real Lua chunks.
#include <gtest/gtest.h>

#include "client/ScriptSurface.h"
#include "net/connection/NetworkReachability.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "platform/sdk/FakeWebView.h"
#include "startup/sdk/SdkTestSupport.h"

namespace stalwyn::test {
namespace {

// Adds a fake web-view factory and a real Lua state to the login, Android and analytics fakes that
// SdkTest installs. The test plays the script through Run and the platform through login_, bridge_
// and webViews_.
class SdkLuaTest : public SdkTest {
protected:
    void SetUp() override {
        // The base goes first because it resets the engine and installs the fakes. The Lua state
        // comes last, once the script surface and the web-view factory are in place.
        SdkTest::SetUp();
        RegisterScriptSurface();
        sdk::WebViewFactory::SetCurrent(webViews_);
        state_ = std::make_unique<lua::LuaState>();
    }
    void TearDown() override {
        // Closing a Lua state runs the finalizers of whatever it still holds, so it goes while the
        // fakes and the engine are still there.
        state_.reset();
        sdk::WebViewFactory::SetCurrent(nullptr);
        // The probe is static and would otherwise carry over into later tests.
        NetWork::NetworkReachability::SetProbe(nullptr);
        SdkTest::TearDown();
    }
    void Run(const std::string& code) {
        try {
            state_->DoString(code, "=test");
        } catch (const lua::LuaException& e) {
            ADD_FAILURE() << e.what();
        }
    }
    std::shared_ptr<sdk::FakeWebViewFactory> webViews_ = std::make_shared<sdk::FakeWebViewFactory>();
    std::unique_ptr<lua::LuaState> state_;
};

TEST_F(SdkLuaTest, ScriptsLogInThroughThePlatformWrapperAndReadTheAgent) {
    // events is a global on purpose: locals end with their chunk, and the next chunk has to read
    // what the callback stored.
    Run(R"lua(
        assert(SdkAgent.Instance:GetChannel() == 'zadeza')
        assert(SdkAgent.Instance.Age == 19 and SdkAgent.Instance.ChannelId == 0)
        local sdk = ZadEzaSdk.Instance
        events = {}
        sdk:SetLuaCallBack(function(t, json) events[#events + 1] = t .. ':' .. json end)
        sdk:Login()
        assert(sdk:GetChannel() == 'zadeza')
        assert(sdk.hasAntiAddictionState == 0)
        local none = NoSdk.Instance
        assert(none.Age == 25 and none.IsRealName and none.HasLogined and none:GetChannel() == 'noSdk')
        assert(CorvaneAndroidSdk.HasAndroidSdk() == false)
    )lua");
    // Login only started the flow; this completes it and fires the script callback with type 1, so
    // the stored text begins with 1: followed by the account's JSON.
    login_->CompleteLoginSuccess(sdk::LoginAccount{std::nullopt, "o", "union-lua", "", "", ""});
    // The hyphen is escaped as %- because a bare one is a repetition sign in Lua patterns and
    // would not match union-lua.
    Run(R"lua(
        assert(#events == 1 and events[1]:find('^1:'), events[1])
        assert(events[1]:find('union%-lua'))
        local got
        ZadEzaSdk.Instance:GetUserId(function(id) got = id end)
        assert(got == 'union-lua')
        assert(ZadEzaSdk.Instance:CheckAntiAddiction() == 0)
        SdkAgent.SetGameUserId('42')
    )lua");
    // Code 500 settles the compliance state at 2, which the same query, 0 a moment ago, now
    // returns.
    login_->RaiseCompliance(500);
    Run("assert(ZadEzaSdk.Instance:CheckAntiAddiction() == 2)");
}

TEST_F(SdkLuaTest, ScriptsDriveTheWebViewTheGalleryAndReachability) {
    NetWork::NetworkReachability::SetProbe([] { return true; });
    bridge_->intFields["android.os.Build$VERSION.SDK_INT"] = 30;
    // seen is local, but webSeen refers to the same table, so events that arrive after this chunk
    // can still be read. Empty and nil pictures both report the same message, and a nil callback
    // must not raise an error.
    Run(R"lua(
        assert(SimpleWebViewBridge.GetVisibility() == false)
        local seen = {}
        SimpleWebViewBridge.Init(function(evt, data) seen[#seen + 1] = evt .. '=' .. data end, true, false, true, nil)
        SimpleWebViewBridge.Load('https://example.test/a b')
        assert(SimpleWebViewBridge.GetVisibility() == true)
        SimpleWebViewBridge.SetZoom(150)
        webSeen = seen
        local results = {}
        ImageSaveTool.SavePicAssetToAlbum('', function(text) results[#results + 1] = text end)
        ImageSaveTool.SaveTextureToAlbum(nil, 'x', function(text) results[#results + 1] = text end)
        ImageSaveTool.SavePicAssetToAlbum('', nil)
        assert(results[1] == '保存失败：图片资源为空' and results[2] == '保存失败：图片资源为空', results[1])
        assert(NetManager.NetWorkReachAble() == true)
    )lua");
    ASSERT_NE(webViews_->last, nullptr);
    // The script's one Init call, asked to be visible, accounts for both Init and Show. The space
    // in the address arrives as %20.
    EXPECT_EQ(webViews_->log, (std::vector<std::string>{"Init", "Show", "Load https://example.test/a%20b", "SetTextZoom 150"}));
    webViews_->last->callbacks.onLoaded("done");
    Run("assert(webSeen[1] == 'loaded=done')");
    Run("SimpleWebViewBridge.UnInit() assert(SimpleWebViewBridge.IsInitialized() == false)");
}

}  // namespace
}  // namespace stalwyn::test
