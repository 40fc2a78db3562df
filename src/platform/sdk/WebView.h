#pragma once
// The outside web-view component: a native browser view laid over the game. A device build binds
// the vendor's component; builds without one use NullWebView (no view: it keeps the settings it is
// given and loads nothing), tests FakeWebView.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace stalwyn::sdk {

struct WebViewCallbacks {
    using Text = std::function<void(const std::string&)>;
    Text onJS, onError, onHttpError, onLoaded, onStarted, onHooked, onCookies;
};

struct WebViewOptions {
    bool transparent = false;
    bool zoom = false;
    std::string userAgent;
    int radius = 0;
    int androidForceDarkMode = 0;
};

class WebView {
public:
    virtual ~WebView() = default;
    virtual void Init(const WebViewCallbacks& callbacks, const WebViewOptions& options) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(const std::string& url) = 0;
    virtual void LoadHTML(const std::string& html, const std::string& baseUrl) = 0;
    virtual void Reload() = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual bool GetVisibility() const = 0;
    virtual void SetMargins(int left, int top, int right, int bottom, bool relative) = 0;
    virtual void SetCenterPositionWithScale(float centerX, float centerY, float scaleX, float scaleY) = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    virtual float GetProgress() const = 0;
    virtual void EvaluateJS(const std::string& js) = 0;
    virtual void SetScrollbarsVisibility(bool visible) = 0;
    virtual void SetInteractionEnabled(bool enabled) = 0;
    virtual void SetAlertDialogEnabled(bool enabled) = 0;
    virtual bool GetAlertDialogEnabled() const = 0;
    virtual void SetScrollBounceEnabled(bool enabled) = 0;
    virtual bool GetScrollBounceEnabled() const = 0;
    virtual void SetTextZoom(int textZoom) = 0;
    virtual void SetMixedContentMode(int mode) = 0;
    virtual bool SetURLPattern(const std::string& allow, const std::string& deny, const std::string& hook) = 0;
    virtual void AddCustomHeader(const std::string& key, const std::string& value) = 0;
    virtual std::string GetCustomHeaderValue(const std::string& key) const = 0;
    virtual void RemoveCustomHeader(const std::string& key) = 0;
    virtual void ClearCustomHeader() = 0;
    virtual void ClearCookies() = 0;
    virtual void SaveCookies() = 0;
    virtual void GetCookies(const std::string& url) = 0;
    virtual void CleanCache(bool includeDiskFiles) = 0;
    virtual void SetBasicAuthInfo(const std::string& userName, const std::string& password) = 0;
    virtual void SetCameraAccess(bool allowed) = 0;
    virtual void SetMicrophoneAccess(bool allowed) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsKeyboardVisible() const = 0;
};

/// The platform's web views: whether it has any, and a new one for a host node.
class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    virtual bool IsWebViewAvailable() const = 0;
    virtual std::unique_ptr<WebView> Create() = 0;

    /// The factory of this process; the null one until a platform installs another.
    static WebViewFactory& Current();
    static void SetCurrent(std::shared_ptr<WebViewFactory> factory);
};

/// A view that is not there: it keeps what it is told (visibility, headers, the settings with a
/// getter) so the queries answer consistently, loads nothing and raises no event.
class NullWebView : public WebView {
public:
    void Init(const WebViewCallbacks&, const WebViewOptions&) override { initialized_ = true; }
    bool IsInitialized() const override { return initialized_; }
    void Load(const std::string&) override {}
    void LoadHTML(const std::string&, const std::string&) override {}
    void Reload() override {}
    void GoBack() override {}
    void GoForward() override {}
    void SetVisibility(bool visible) override { visible_ = visible; }
    bool GetVisibility() const override { return visible_; }
    void SetMargins(int, int, int, int, bool) override {}
    void SetCenterPositionWithScale(float, float, float, float) override {}
    bool CanGoBack() const override { return false; }
    bool CanGoForward() const override { return false; }
    float GetProgress() const override { return 0.0f; }
    void EvaluateJS(const std::string&) override {}
    void SetScrollbarsVisibility(bool) override {}
    void SetInteractionEnabled(bool) override {}
    void SetAlertDialogEnabled(bool enabled) override { alerts_ = enabled; }
    bool GetAlertDialogEnabled() const override { return alerts_; }
    void SetScrollBounceEnabled(bool enabled) override { bounce_ = enabled; }
    bool GetScrollBounceEnabled() const override { return bounce_; }
    void SetTextZoom(int) override {}
    void SetMixedContentMode(int) override {}
    bool SetURLPattern(const std::string&, const std::string&, const std::string&) override { return true; }
    void AddCustomHeader(const std::string& key, const std::string& value) override { headers_[key] = value; }
    std::string GetCustomHeaderValue(const std::string& key) const override;
    void RemoveCustomHeader(const std::string& key) override { headers_.erase(key); }
    void ClearCustomHeader() override { headers_.clear(); }
    void ClearCookies() override {}
    void SaveCookies() override {}
    void GetCookies(const std::string&) override {}
    void CleanCache(bool) override {}
    void SetBasicAuthInfo(const std::string&, const std::string&) override {}
    void SetCameraAccess(bool) override {}
    void SetMicrophoneAccess(bool) override {}
    void Pause() override {}
    void Resume() override {}
    bool IsKeyboardVisible() const override { return false; }

protected:
    std::map<std::string, std::string> headers_;
    bool initialized_ = false, visible_ = false, alerts_ = true, bounce_ = true;
};

/// The desktop build has no web view: IsWebViewAvailable is false and views are NullWebViews.
class NullWebViewFactory : public WebViewFactory {
public:
    bool IsWebViewAvailable() const override { return false; }
    std::unique_ptr<WebView> Create() override { return std::make_unique<NullWebView>(); }
};

}  // namespace stalwyn::sdk
