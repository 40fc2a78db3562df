#pragma once
// A web view for tests: a NullWebView that records every call as a line ("Load <url>", ...),
// remembers its callbacks and options and raises the seven events on demand.
#include <vector>

#include "platform/sdk/WebView.h"

namespace stalwyn::sdk {

class FakeWebView : public NullWebView {
public:
    std::vector<std::string>* log = nullptr;  // shared with the factory, outlives the view
    WebViewCallbacks callbacks;
    WebViewOptions options;
    int textZoom = 100;

    void Init(const WebViewCallbacks& cb, const WebViewOptions& opts) override;
    void Load(const std::string& url) override { Record("Load " + url); }
    void LoadHTML(const std::string& html, const std::string& baseUrl) override { Record("LoadHTML " + html + " " + baseUrl); }
    void SetVisibility(bool visible) override;
    void SetTextZoom(int zoom) override;
    void EvaluateJS(const std::string& js) override { Record("EvaluateJS " + js); }
    void SetBasicAuthInfo(const std::string& user, const std::string&) override { Record("SetBasicAuthInfo " + user); }
    void GetCookies(const std::string& url) override { Record("GetCookies " + url); }

    void Record(const std::string& line) { if (log) log->push_back(line); }
};

/// Hands out FakeWebViews and keeps a pointer to the last one made (null once it is gone).
class FakeWebViewFactory : public WebViewFactory {
public:
    bool available = true;
    std::vector<std::string> log;
    int created = 0;
    FakeWebView* last = nullptr;

    bool IsWebViewAvailable() const override { return available; }
    std::unique_ptr<WebView> Create() override;
};

}  // namespace stalwyn::sdk
