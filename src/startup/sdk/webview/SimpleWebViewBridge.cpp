/*
 * Keeps one web view and one script handler in static state and forwards script calls to the view.
 * Operations go through Ensure, which finds or builds the host; queries go through Existing and
 * return a fixed answer when there is no view. Events travel the other way through Raise, as a
 * name and a text. Init must run before events can reach the scripts, since Ensure alone creates a
 * view without callbacks.
 */
#include "startup/sdk/webview/SimpleWebViewBridge.h"

#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"

namespace stalwyn {
namespace {

struct State {
    // Weak, so the bridge does not keep the component alive and notices when its host is destroyed
    // elsewhere.
    std::weak_ptr<WebViewObject> wvo;
    SimpleWebViewBridge::LuaEventHandler luaCb;
};

State& S() {
    static State state;
    return state;
}

// The view takes plain strings, so a missing script argument is passed on as "".
std::string Or(const SimpleWebViewBridge::Text& text) { return text.value_or(std::string()); }

}  // namespace

// A component can outlast its destruction while someone still holds it, so being lockable is not
// enough: it must also be alive and attached to a node. The raw pointer is for immediate use and
// should not be stored.
WebViewObject* SimpleWebViewBridge::Existing() {
    auto wvo = S().wvo.lock();
    if (!wvo || !wvo->IsAlive() || !wvo->node()) return nullptr;
    return wvo.get();
}

// After the host has been destroyed, the next call builds a new host and view. Nothing set on the
// old view carries over, including the callbacks, so Init is needed again.
std::shared_ptr<WebViewObject> SimpleWebViewBridge::Ensure() {
    if (Existing()) return S().wvo.lock();
    auto host = engine::Node::Create(HostName);
    engine::SceneManager::DontDestroyOnLoad(host);
    auto wvo = host->AddComponent<WebViewObject>(sdk::WebViewFactory::Current().Create());
    S().wvo = wvo;
    return wvo;
}

void SimpleWebViewBridge::Raise(const char* evt, const std::string& data) {
    // A copy: the handler may replace itself.
    if (auto handler = S().luaCb) handler(evt, data);
}

void SimpleWebViewBridge::Init(LuaEventHandler luaHandler, bool visible, bool transparent, bool zoom,
                               const Text& userAgent) {
    // Set before the view is initialised, so events raised during initialisation reach the new
    // handler.
    S().luaCb = std::move(luaHandler);
    auto wvo = Ensure();
    sdk::WebViewCallbacks callbacks;
    // The lambdas capture nothing and Raise looks up the handler for each event, so replacing
    // luaCb redirects all seven at once.
    callbacks.onJS = [](const std::string& m) { Raise("js", m); };
    callbacks.onError = [](const std::string& m) { Raise("error", m); };
    callbacks.onHttpError = [](const std::string& m) { Raise("httpErr", m); };
    callbacks.onLoaded = [](const std::string& m) { Raise("loaded", m); };
    callbacks.onStarted = [](const std::string& m) { Raise("started", m); };
    callbacks.onHooked = [](const std::string& m) { Raise("hooked", m); };
    callbacks.onCookies = [](const std::string& m) { Raise("cookies", m); };
    sdk::WebViewOptions options;
    options.transparent = transparent;
    options.zoom = zoom;
    options.userAgent = Or(userAgent);
    options.radius = 0;
    options.androidForceDarkMode = 0;
    wvo->view().Init(callbacks, options);
    // Visibility is not one of the options, so it is applied once the view is initialised.
    wvo->view().SetVisibility(visible);
}

void SimpleWebViewBridge::UnInit() {
    // Cleared first, so events raised while the view is torn down no longer reach the scripts.
    S().luaCb = nullptr;
    if (auto* wvo = Existing()) {
        // The shared pointer holds the host through the destruction. The whole node goes, not just
        // the web-view component.
        auto host = wvo->nodeShared();
        S().wvo.reset();
        engine::Object::DestroyImmediate(host);
    }
    S().wvo.reset();
}

bool SimpleWebViewBridge::IsInitialized() {
    auto* wvo = Existing();
    return wvo && wvo->view().IsInitialized();
}

// Asks the factory, so scripts can test for support before any view exists.
bool SimpleWebViewBridge::IsWebViewAvailable() { return sdk::WebViewFactory::Current().IsWebViewAvailable(); }

void SimpleWebViewBridge::Load(const Text& url) {
    std::string target = Or(url);
    // Only spaces are encoded; everything else is passed as given. The search resumes 3 characters
    // on, past the inserted "%20": "a b c" becomes "a%20b c" at index 1, the next search starts at
    // 4 and finds the space at 5, giving "a%20b%20c".
    for (size_t at = target.find(' '); at != std::string::npos; at = target.find(' ', at + 3))
        target.replace(at, 1, "%20");
    Ensure()->view().Load(target);
}

void SimpleWebViewBridge::LoadHTML(const Text& html, const Text& baseUrl) { Ensure()->view().LoadHTML(Or(html), Or(baseUrl)); }
void SimpleWebViewBridge::Reload() { Ensure()->view().Reload(); }
void SimpleWebViewBridge::GoBack() { Ensure()->view().GoBack(); }
void SimpleWebViewBridge::GoForward() { Ensure()->view().GoForward(); }
void SimpleWebViewBridge::Show() { Ensure()->view().SetVisibility(true); }
// With no view yet, even this creates one and then hides it.
void SimpleWebViewBridge::Hide() { Ensure()->view().SetVisibility(false); }

bool SimpleWebViewBridge::GetVisibility() {
    auto* wvo = Existing();
    return wvo && wvo->view().GetVisibility();
}

void SimpleWebViewBridge::SetMargins(int left, int top, int right, int bottom, bool relative) {
    Ensure()->view().SetMargins(left, top, right, bottom, relative);
}

void SimpleWebViewBridge::SetCenterPositionWithScale(float centerX, float centerY, float scaleX, float scaleY) {
    Ensure()->view().SetCenterPositionWithScale(centerX, centerY, scaleX, scaleY);
}

bool SimpleWebViewBridge::CanGoBack() {
    auto* wvo = Existing();
    return wvo && wvo->view().CanGoBack();
}

bool SimpleWebViewBridge::CanGoForward() {
    auto* wvo = Existing();
    return wvo && wvo->view().CanGoForward();
}

float SimpleWebViewBridge::GetProgress() {
    auto* wvo = Existing();
    // No view reads as 0 progress, the same as a load that has not advanced.
    return wvo ? wvo->view().GetProgress() : 0.0f;
}

void SimpleWebViewBridge::EvaluateJS(const Text& js) { Ensure()->view().EvaluateJS(Or(js)); }
void SimpleWebViewBridge::SetScrollbarsVisibility(bool visible) { Ensure()->view().SetScrollbarsVisibility(visible); }
void SimpleWebViewBridge::SetInteractionEnabled(bool enabled) { Ensure()->view().SetInteractionEnabled(enabled); }
void SimpleWebViewBridge::SetAlertDialogEnabled(bool enabled) { Ensure()->view().SetAlertDialogEnabled(enabled); }

bool SimpleWebViewBridge::GetAlertDialogEnabled() {
    auto* wvo = Existing();
    // Unlike the other yes/no queries, this one and GetScrollBounceEnabled answer true when there
    // is no view.
    return !wvo || wvo->view().GetAlertDialogEnabled();
}

void SimpleWebViewBridge::SetScrollBounceEnabled(bool enabled) { Ensure()->view().SetScrollBounceEnabled(enabled); }

bool SimpleWebViewBridge::GetScrollBounceEnabled() {
    auto* wvo = Existing();
    return !wvo || wvo->view().GetScrollBounceEnabled();
}

// Same as SetTextZoom, and separate from the zoom flag given to Init.
void SimpleWebViewBridge::SetZoom(int percent) { SetTextZoom(percent); }
void SimpleWebViewBridge::SetTextZoom(int textZoom) { Ensure()->view().SetTextZoom(textZoom); }
void SimpleWebViewBridge::SetMixedContentMode(int mode) { Ensure()->view().SetMixedContentMode(mode); }

bool SimpleWebViewBridge::SetURLPattern(const Text& allowPattern, const Text& denyPattern, const Text& hookPattern) {
    // Missing patterns are sent as "", and the result is the view's own answer.
    return Ensure()->view().SetURLPattern(Or(allowPattern), Or(denyPattern), Or(hookPattern));
}

void SimpleWebViewBridge::AddCustomHeader(const Text& headerKey, const Text& headerValue) {
    Ensure()->view().AddCustomHeader(Or(headerKey), Or(headerValue));
}

std::string SimpleWebViewBridge::GetCustomHeaderValue(const Text& headerKey) {
    auto* wvo = Existing();
    // Without a view the result is "", so a caller cannot tell that case from an empty header
    // value.
    return wvo ? wvo->view().GetCustomHeaderValue(Or(headerKey)) : std::string();
}

void SimpleWebViewBridge::RemoveCustomHeader(const Text& headerKey) { Ensure()->view().RemoveCustomHeader(Or(headerKey)); }
void SimpleWebViewBridge::ClearCustomHeader() { Ensure()->view().ClearCustomHeader(); }
void SimpleWebViewBridge::ClearCookies() { Ensure()->view().ClearCookies(); }
void SimpleWebViewBridge::SaveCookies() { Ensure()->view().SaveCookies(); }
// Returns nothing itself; cookies are delivered through the "cookies" event, which needs the
// callbacks set by Init.
void SimpleWebViewBridge::GetCookies(const Text& url) { Ensure()->view().GetCookies(Or(url)); }
void SimpleWebViewBridge::ClearCache(bool includeDiskFiles) { Ensure()->view().CleanCache(includeDiskFiles); }

void SimpleWebViewBridge::SetBasicAuthInfo(const Text& userName, const Text& password) {
    Ensure()->view().SetBasicAuthInfo(Or(userName), Or(password));
}

void SimpleWebViewBridge::SetCameraAccess(bool allowed) { Ensure()->view().SetCameraAccess(allowed); }
void SimpleWebViewBridge::SetMicrophoneAccess(bool allowed) { Ensure()->view().SetMicrophoneAccess(allowed); }
void SimpleWebViewBridge::Pause() { Ensure()->view().Pause(); }
void SimpleWebViewBridge::Resume() { Ensure()->view().Resume(); }

bool SimpleWebViewBridge::IsKeyboardVisible() {
    auto* wvo = Existing();
    return wvo && wvo->view().IsKeyboardVisible();
}

// Unlike UnInit, this leaves the host node alone. If that node is still there, a later Ensure
// creates a second one beside it, because the bridge no longer knows the first.
void SimpleWebViewBridge::Reset() {
    S().luaCb = nullptr;
    S().wvo.reset();
}

}  // namespace stalwyn
