// The web-view bridge against a fake web view: queries create nothing, operations make the view,
// events reach the one handler only between Init and UnInit.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/FakeWebView.h"
#include "startup/sdk/webview/SimpleWebViewBridge.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using B = SimpleWebViewBridge;

// The bridge is used through static calls, so its view and handler would outlast a test; the
// fixture brackets each test with a fresh factory and an UnInit.
class SimpleWebViewBridgeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sdk::WebViewFactory::SetCurrent(factory_);
    }
    void TearDown() override {
        // Handlers capture the fixture or locals of the test, so they are dropped first, while the
        // factory and the engine are still in place.
        B::UnInit();
        sdk::WebViewFactory::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    std::shared_ptr<sdk::FakeWebViewFactory> factory_ = std::make_shared<sdk::FakeWebViewFactory>();
    std::vector<std::pair<std::string, std::string>> events_;
};

TEST_F(SimpleWebViewBridgeTest, QueriesGiveTheirDefaultsAndCreateNothing) {
    EXPECT_FALSE(B::GetVisibility());
    EXPECT_FALSE(B::IsInitialized());
    EXPECT_FALSE(B::CanGoBack());
    EXPECT_FALSE(B::CanGoForward());
    EXPECT_EQ(B::GetProgress(), 0.0f);
    EXPECT_TRUE(B::GetAlertDialogEnabled());
    EXPECT_TRUE(B::GetScrollBounceEnabled());
    EXPECT_EQ(B::GetCustomHeaderValue("X"), "");
    EXPECT_FALSE(B::IsKeyboardVisible());
    EXPECT_TRUE(B::IsWebViewAvailable());
    // The count proves that none of the queries above made a view as a side effect.
    EXPECT_EQ(factory_->created, 0);

    // The first operation makes the view, taking the count from 0 to 1. The null value reads back
    // as empty text.
    B::AddCustomHeader("X-Token", std::nullopt);
    EXPECT_EQ(factory_->created, 1);
    // The view's host lives in the kept scene, which therefore exists once a view has been made.
    auto* host = engine::SceneManager::KeptScene();
    ASSERT_NE(host, nullptr);
    B::SetScrollBounceEnabled(false);
    EXPECT_FALSE(B::GetScrollBounceEnabled());
    EXPECT_EQ(B::GetCustomHeaderValue("X-Token"), "");
    B::RemoveCustomHeader("X-Token");
    EXPECT_EQ(factory_->created, 1) << "one view, made once";
}

TEST_F(SimpleWebViewBridgeTest, LoadEscapesSpacesOnlyAndNullTextsBecomeEmpty) {
    B::Load("https://example.test/a b  c?q=1&r=ü");
    B::Load(std::nullopt);
    B::LoadHTML(std::nullopt, "base");
    B::EvaluateJS(std::nullopt);
    // Each space becomes its own %20, so the double space gives two, while ?, &, = and ü pass
    // unchanged. The null texts leave only the separators: Load keeps its trailing space, and
    // LoadHTML has two spaces before base.
    EXPECT_EQ(factory_->log, (std::vector<std::string>{"Load https://example.test/a%20b%20%20c?q=1&r=ü", "Load ",
                                                       "LoadHTML  base", "EvaluateJS "}));
}

TEST_F(SimpleWebViewBridgeTest, EventsReachTheHandlerOnlyWhileInitialised) {
    // Makes the view without Init, to show that a view alone has no event routes.
    B::Ensure();
    auto* view = factory_->last;
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->callbacks.onJS) << "no routes before Init";

    B::Init([this](const std::string& e, const std::string& d) { events_.emplace_back(e, d); }, true, true, false, std::nullopt);
    EXPECT_EQ(factory_->created, 1) << "Init uses the existing view";
    EXPECT_TRUE(B::GetVisibility());
    EXPECT_TRUE(view->options.transparent);
    EXPECT_EQ(view->options.userAgent, "");
    // A reference to the view's own callbacks, valid only as long as the view lives.
    const auto& cb = view->callbacks;
    cb.onJS("m1");
    cb.onError("m2");
    cb.onHttpError("m3");
    cb.onLoaded("m4");
    cb.onStarted("m5");
    cb.onHooked("m6");
    cb.onCookies("m7");
    // The handler's event names are not always the callback's: onHttpError arrives as httpErr. The
    // order is that of the calls.
    EXPECT_EQ(events_, (std::vector<std::pair<std::string, std::string>>{
                           {"js", "m1"}, {"error", "m2"}, {"httpErr", "m3"}, {"loaded", "m4"},
                           {"started", "m5"}, {"hooked", "m6"}, {"cookies", "m7"}}));

    // A second Init replaces the handler.
    std::vector<std::string> second;
    B::Init([&](const std::string& e, const std::string&) { second.push_back(e); }, false, false, false, "UA");
    // The same view now routes to the new handler alone: second gets js, and events_ stays at the
    // seven from before.
    view->callbacks.onJS("x");
    EXPECT_EQ(second, std::vector<std::string>{"js"});
    EXPECT_EQ(events_.size(), 7u);
    // The copy lets the test fire a late event after UnInit without touching a destroyed view.
    const auto callbacks = view->callbacks;  // the view dies with its host

    B::UnInit();
    EXPECT_FALSE(B::IsInitialized());
    // A route kept from before UnInit must no longer reach the handler, so second stays at one
    // entry.
    callbacks.onJS("after");
    EXPECT_EQ(second.size(), 1u);
    B::Show();
    EXPECT_EQ(factory_->created, 2) << "a new view after UnInit";
}

TEST_F(SimpleWebViewBridgeTest, ZoomAndTextZoomAreOneOperation) {
    B::SetZoom(150);
    // Both calls set the same value and log the same operation, so the later one wins: 150, then
    // 90.
    EXPECT_EQ(factory_->last->textZoom, 150);
    B::SetTextZoom(90);
    EXPECT_EQ(factory_->last->textZoom, 90);
    EXPECT_EQ(factory_->log, (std::vector<std::string>{"SetTextZoom 150", "SetTextZoom 90"}));
}

}  // namespace
}  // namespace stalwyn::test
