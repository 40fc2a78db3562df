#pragma once
// The end of a client run once the scripts have been told: background work stopped, the server
// connection and the routine hosts let go, the entry component and its host node destroyed, the
// start-up hooks cleared, the modules shut down in reverse need order, the engine reset and the
// log files closed.
#include <memory>

#include "client/ClientContext.h"
#include "platform/engine/Node.h"
#include "startup/entry/StartGame.h"

namespace stalwyn {

void TearDownClient(std::shared_ptr<engine::Node>& host, std::shared_ptr<StartGame>& entry,
                    std::unique_ptr<ClientContext>& context);

}  // namespace stalwyn
