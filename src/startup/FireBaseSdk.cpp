#include "startup/FireBaseSdk.h"

namespace stalwyn {

std::shared_ptr<FireBaseSdk> FireBaseSdk::Instance() {
    static const std::shared_ptr<FireBaseSdk> instance = std::make_shared<FireBaseSdk>();
    return instance;
}

engine::Routine FireBaseSdk::InitSDK() {
    co_return;
}

}  // namespace stalwyn
