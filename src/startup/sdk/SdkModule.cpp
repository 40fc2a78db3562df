/*
 * Describes the platform services to the module system: what they depend on, the script bindings
 * they install, a per-frame drain of the main-thread work, and their teardown.
 */
#include "startup/sdk/SdkModule.h"

#include "startup/StartupModule.h"
#include "startup/sdk/account/CorvaneEngineSdk.h"
#include "startup/sdk/gallery/ImageSaveTool.h"
#include "startup/sdk/webview/SimpleWebViewBridge.h"
#include "ui/UiModule.h"
#include "startup/sdk/RegisterSdkLua.h"
#include "startup/sdk/login/AndroidMessage.h"
#include "startup/sdk/login/CorvaneAndroidSdk.h"
#include "startup/sdk/login/NoSdk.h"
#include "startup/sdk/login/SdkAgent.h"
#include "startup/sdk/login/SdkMainThread.h"
#include "startup/sdk/login/ZadEzaSdk.h"

namespace stalwyn {
namespace {

void Init() { SdkMainThread::Install(); }

// The main-thread hook goes first, before the instances it may serve. The engine SDK instance,
// which owns the account client, is dropped before the credential store is cleared.
void Shutdown() {
    SdkMainThread::Uninstall();
    AndroidMessage::ClearHandlers();
    SdkAgent::ResetInstance();
    ZadEzaSdk::ResetInstance();
    ZadEzaSdk::trackingSink = nullptr;
    CorvaneAndroidSdk::ResetInstance();
    NoSdk::ResetInstance();
    ImageSaveTool::Reset();
    CorvaneEngineSdk::ResetInstance();
    CorvaneSdkClient::SetCredentialStore(nullptr);
    SimpleWebViewBridge::Reset();
}

}  // namespace

const Module& SdkModule() {
    // One static object, so its address stays valid for modules that list it among their needs.
    static const Module module{
        .name = "sdk",
        .needs = {&StartupModule(), &UiModule()},
        .registerTypes = &RegisterAndroidMessageType,
        .bindings = {&InstallSdkLoginLua, &InstallImageSaveToolLua, &InstallSimpleWebViewBridgeLua},
        .init = &Init,
        .ticks = {{engine::FramePhase::Update, &SdkMainThread::Drain, "sdk main thread"}},
        .shutdown = &Shutdown,
    };
    return module;
}

}  // namespace stalwyn
