/*
 * Keeps the process-wide web view factory in one shared pointer that SetCurrent replaces and
 * Current reads, with a static null factory answering while that pointer is empty.
 */
#include "platform/sdk/WebView.h"

namespace stalwyn::sdk {
namespace {

std::shared_ptr<WebViewFactory>& Installed() {
    static std::shared_ptr<WebViewFactory> factory;
    return factory;
}

}  // namespace

WebViewFactory& WebViewFactory::Current() {
    if (auto& factory = Installed()) return *factory;
    static NullWebViewFactory none;
    return none;
}

void WebViewFactory::SetCurrent(std::shared_ptr<WebViewFactory> factory) {
    Installed() = std::move(factory);
}

// A key that was never added gives an empty string.
std::string NullWebView::GetCustomHeaderValue(const std::string& key) const {
    const auto it = headers_.find(key);
    return it == headers_.end() ? std::string() : it->second;
}

}  // namespace stalwyn::sdk
