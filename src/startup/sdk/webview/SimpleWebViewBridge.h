#pragma once
// The scripts' only access to an embedded web view: one web-view host made on demand, the seven
// events of the view routed to one script handler, and the view's operations forwarded. The
// queries never create the view; every other operation does.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/sdk/WebView.h"

namespace stalwyn {

/// The web-view component on the host node; it owns the platform's view.
class WebViewObject : public engine::Component {
public:
    explicit WebViewObject(std::unique_ptr<sdk::WebView> view) : view_(std::move(view)) {}
    sdk::WebView& view() { return *view_; }

private:
    std::unique_ptr<sdk::WebView> view_;
};

class SimpleWebViewBridge {
public:
    using LuaEventHandler = std::function<void(const std::string& evt, const std::string& data)>;
    using Text = std::optional<std::string>;

    static constexpr const char* HostName = "_WebViewHost";

    static std::shared_ptr<WebViewObject> Ensure();
    static void Init(LuaEventHandler luaHandler, bool visible, bool transparent, bool zoom, const Text& userAgent);
    static void UnInit();
    static bool IsInitialized();
    static bool IsWebViewAvailable();
    static void Load(const Text& url);
    static void LoadHTML(const Text& html, const Text& baseUrl);
    static void Reload();
    static void GoBack();
    static void GoForward();
    static void Show();
    static void Hide();
    static bool GetVisibility();
    static void SetMargins(int left, int top, int right, int bottom, bool relative);
    static void SetCenterPositionWithScale(float centerX, float centerY, float scaleX, float scaleY);
    static bool CanGoBack();
    static bool CanGoForward();
    static float GetProgress();
    static void EvaluateJS(const Text& js);
    static void SetScrollbarsVisibility(bool visible);
    static void SetInteractionEnabled(bool enabled);
    static void SetAlertDialogEnabled(bool enabled);
    static bool GetAlertDialogEnabled();
    static void SetScrollBounceEnabled(bool enabled);
    static bool GetScrollBounceEnabled();
    static void SetZoom(int percent);
    static void SetTextZoom(int textZoom);
    static void SetMixedContentMode(int mode);
    static bool SetURLPattern(const Text& allowPattern, const Text& denyPattern, const Text& hookPattern);
    static void AddCustomHeader(const Text& headerKey, const Text& headerValue);
    static std::string GetCustomHeaderValue(const Text& headerKey);
    static void RemoveCustomHeader(const Text& headerKey);
    static void ClearCustomHeader();
    static void ClearCookies();
    static void SaveCookies();
    static void GetCookies(const Text& url);
    static void ClearCache(bool includeDiskFiles);
    static void SetBasicAuthInfo(const Text& userName, const Text& password);
    static void SetCameraAccess(bool allowed);
    static void SetMicrophoneAccess(bool allowed);
    static void Pause();
    static void Resume();
    static bool IsKeyboardVisible();

    /// Forgets the handler and the component without touching the scene (module shutdown).
    static void Reset();

private:
    /// The live component, or null (no view, or its host was destroyed).
    static WebViewObject* Existing();
    static void Raise(const char* evt, const std::string& data);
};

}  // namespace stalwyn
