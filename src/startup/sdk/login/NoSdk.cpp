#include "startup/sdk/login/NoSdk.h"

namespace stalwyn {
namespace {
std::shared_ptr<NoSdk>& Slot() {
    static std::shared_ptr<NoSdk> instance;
    return instance;
}
}  // namespace

NoSdk::NoSdk() {
    _age = 25;
    _isRealName = true;
    _hasLogined = true;
}

std::shared_ptr<NoSdk> NoSdk::Instance() {
    if (!Slot()) Slot() = std::make_shared<NoSdk>();
    return Slot();
}

void NoSdk::ResetInstance() { Slot().reset(); }

}  // namespace stalwyn
