/*
 * Each sender builds a default message of its own type and puts it on the event bus, so the type
 * alone tells a listener which answer was given. Nothing is stored here, and a further answer
 * needs its own nested class and sender.
 */
#include "assets/patch/UserEventDefine.h"

#include "platform/pkg/events/EventBus.h"

namespace stalwyn {

void UserEventDefine::UserReadyToDownload::SendEventMessage() {
    pkg::EventBus::SendMessage(UserReadyToDownload{});
}
void UserEventDefine::UserTryInitialize::SendEventMessage() {
    pkg::EventBus::SendMessage(UserTryInitialize{});
}
void UserEventDefine::UserBeginDownloadWebFiles::SendEventMessage() {
    pkg::EventBus::SendMessage(UserBeginDownloadWebFiles{});
}
void UserEventDefine::UserTryRequestPackageVersion::SendEventMessage() {
    pkg::EventBus::SendMessage(UserTryRequestPackageVersion{});
}
void UserEventDefine::UserTryUpdatePackageManifest::SendEventMessage() {
    pkg::EventBus::SendMessage(UserTryUpdatePackageManifest{});
}
void UserEventDefine::UserTryDownloadWebFiles::SendEventMessage() {
    pkg::EventBus::SendMessage(UserTryDownloadWebFiles{});
}

}  // namespace stalwyn
