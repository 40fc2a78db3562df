#pragma once
// The attribution wrapper. Attribution is switched off in this client: every reporting call does
// nothing, but the callers still address it, so its operations stay.
#include <map>
#include <memory>
#include <string>

#include "startup/AdjustEventTokenType.h"

namespace stalwyn {

class AdjustSdk {
public:
    static std::shared_ptr<AdjustSdk> Instance();

    bool IsEnabled() const { return false; }
    void InitSDK() {}
    void TrackEvent(AdjustEventTokenType) {}
    const std::string& GetGoogleAdId() const { return _GoogleAdId; }
    const std::string& GetAdid() const { return _Adid; }

    /// The app token the attribution service issued (a setting of the build).
    static std::string _AppToken;
    static inline std::map<AdjustEventTokenType, std::string> _eventTokenDictionary;
    static inline std::string _GoogleAdId;
    static inline std::string _Adid;
};

}  // namespace stalwyn
