#pragma once
// The listener's answers to the start-up patch on the event bus: go on, or try a step again.
#include "platform/pkg/events/EventMessage.h"

namespace stalwyn {

class UserEventDefine {
public:
    UserEventDefine() = delete;

    class UserReadyToDownload final : public pkg::IEventMessage {
    public:
        static void SendEventMessage();
    };
    class UserTryInitialize final : public pkg::IEventMessage {
    public:
        static void SendEventMessage();
    };
    class UserBeginDownloadWebFiles final : public pkg::IEventMessage {
    public:
        static void SendEventMessage();
    };
    class UserTryRequestPackageVersion final : public pkg::IEventMessage {
    public:
        static void SendEventMessage();
    };
    class UserTryUpdatePackageManifest final : public pkg::IEventMessage {
    public:
        static void SendEventMessage();
    };
    class UserTryDownloadWebFiles final : public pkg::IEventMessage {
    public:
        static void SendEventMessage();
    };
};

}  // namespace stalwyn
