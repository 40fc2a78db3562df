/*
 * Gives the class its app token, taken from the build setting when one is defined, and its one
 * shared instance.
 */
#include "startup/AdjustSdk.h"

#ifndef STALWYN_ADJUST_APP_TOKEN
#define STALWYN_ADJUST_APP_TOKEN ""
#endif

namespace stalwyn {

std::string AdjustSdk::_AppToken = STALWYN_ADJUST_APP_TOKEN;

std::shared_ptr<AdjustSdk> AdjustSdk::Instance() {
    static const std::shared_ptr<AdjustSdk> instance = std::make_shared<AdjustSdk>();
    return instance;
}

}  // namespace stalwyn
