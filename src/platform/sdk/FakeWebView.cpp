/*
 * Records web view calls as text lines, and has the factory point each new view at its own single
 * log.
 */
#include "platform/sdk/FakeWebView.h"

namespace stalwyn::sdk {

void FakeWebView::Init(const WebViewCallbacks& cb, const WebViewOptions& opts) {
    NullWebView::Init(cb, opts);
    callbacks = cb;
    options = opts;
    Record("Init");
}

void FakeWebView::SetVisibility(bool visible) {
    NullWebView::SetVisibility(visible);
    Record(visible ? "Show" : "Hide");
}

void FakeWebView::SetTextZoom(int zoom) {
    textZoom = zoom;
    // A zoom of 150 is logged as "SetTextZoom 150".
    Record("SetTextZoom " + std::to_string(zoom));
}

std::unique_ptr<WebView> FakeWebViewFactory::Create() {
    auto view = std::make_unique<FakeWebView>();
    view->log = &log;
    // Only a raw pointer is kept here; the caller owns the view.
    last = view.get();
    ++created;
    return view;
}

}  // namespace stalwyn::sdk
