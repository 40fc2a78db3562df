// Script binding of the web-view bridge: a static class, every member a function.
#include "platform/lua/LuaClass.h"
#include "startup/sdk/RegisterSdkLua.h"
#include "startup/sdk/webview/SimpleWebViewBridge.h"

namespace stalwyn {
namespace {
// The scripts get nothing back from Ensure: the component is not theirs to hold.
void Ensure() { SimpleWebViewBridge::Ensure(); }
}  // namespace

// Fills the script class SimpleWebViewBridge with one chain of registrations. It only hands over
// function addresses and calls none of the bridge's functions itself, so installing the binding
// does not run Ensure or Init; a script has to call them. No entry checks whether Init has run, so
// whatever a call does before it is decided in the bridge.
void InstallSimpleWebViewBridgeLua(lua_State* L) {
    using B = SimpleWebViewBridge;
    // Each string is the name scripts call, and the template argument is the C++ function behind
    // it. The compiler checks the function but not the string: renaming a C++ member breaks the
    // build here, while changing a string only shows when a script calls the old name. Ensure is
    // written without B:: on purpose, which picks the local void wrapper and drops the component
    // the bridge returns. A bridge function added later stays out of this table until it gets its
    // own entry.
    lua::LuaClass<B>(L, "SimpleWebViewBridge")
        .Function<&Ensure>("Ensure")
        .Function<&B::Init>("Init")
        .Function<&B::UnInit>("UnInit")
        .Function<&B::IsInitialized>("IsInitialized")
        .Function<&B::IsWebViewAvailable>("IsWebViewAvailable")
        .Function<&B::Load>("Load")
        .Function<&B::LoadHTML>("LoadHTML")
        .Function<&B::Reload>("Reload")
        .Function<&B::GoBack>("GoBack")
        .Function<&B::GoForward>("GoForward")
        .Function<&B::Show>("Show")
        .Function<&B::Hide>("Hide")
        .Function<&B::GetVisibility>("GetVisibility")
        .Function<&B::SetMargins>("SetMargins")
        .Function<&B::SetCenterPositionWithScale>("SetCenterPositionWithScale")
        .Function<&B::CanGoBack>("CanGoBack")
        .Function<&B::CanGoForward>("CanGoForward")
        .Function<&B::GetProgress>("GetProgress")
        .Function<&B::EvaluateJS>("EvaluateJS")
        .Function<&B::SetScrollbarsVisibility>("SetScrollbarsVisibility")
        .Function<&B::SetInteractionEnabled>("SetInteractionEnabled")
        .Function<&B::SetAlertDialogEnabled>("SetAlertDialogEnabled")
        .Function<&B::GetAlertDialogEnabled>("GetAlertDialogEnabled")
        .Function<&B::SetScrollBounceEnabled>("SetScrollBounceEnabled")
        .Function<&B::GetScrollBounceEnabled>("GetScrollBounceEnabled")
        .Function<&B::SetZoom>("SetZoom")
        .Function<&B::SetTextZoom>("SetTextZoom")
        .Function<&B::SetMixedContentMode>("SetMixedContentMode")
        .Function<&B::SetURLPattern>("SetURLPattern")
        .Function<&B::AddCustomHeader>("AddCustomHeader")
        .Function<&B::GetCustomHeaderValue>("GetCustomHeaderValue")
        .Function<&B::RemoveCustomHeader>("RemoveCustomHeader")
        .Function<&B::ClearCustomHeader>("ClearCustomHeader")
        .Function<&B::ClearCookies>("ClearCookies")
        .Function<&B::SaveCookies>("SaveCookies")
        .Function<&B::GetCookies>("GetCookies")
        .Function<&B::ClearCache>("ClearCache")
        .Function<&B::SetBasicAuthInfo>("SetBasicAuthInfo")
        .Function<&B::SetCameraAccess>("SetCameraAccess")
        .Function<&B::SetMicrophoneAccess>("SetMicrophoneAccess")
        .Function<&B::Pause>("Pause")
        .Function<&B::Resume>("Resume")
        .Function<&B::IsKeyboardVisible>("IsKeyboardVisible");
}

}  // namespace stalwyn
