#pragma once
// "appupdate.json": the app-package versions per package name, with the entry for a distribution
// channel ("media") and the tests whether the server has a newer app version.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "patching/meta/JsonValues.h"

namespace stalwyn {

struct AppUpdateMetaData {
    std::string version;
    std::string latestversion;
    std::string appurl;
    std::string packageurl;
    std::string sdkparam;
    std::string media;
};

class AppUpdateMeta {
public:
    /// Null for a JSON null; a value that cannot be converted raises.
    static std::shared_ptr<AppUpdateMeta> LoadFromJson(const meta::Json& object);

    /// The entry for media (exact match), else the first entry without a media; null when none.
    const AppUpdateMetaData* GetAppUpdateMetaDate(const std::string& packageName,
                                                  const std::string& media) const;
    /// Whether the entry's version is above the given one (dotted decimal versions, compared
    /// part by part, a missing part counting as 0). False, with an error line, for a text that is
    /// not such a version.
    bool HasNewAppVersion(const std::string& packageName, const std::string& version,
                          const std::string& media) const;
    bool HasLatestAppVersion(const std::string& packageName, const std::string& version,
                             const std::string& media) const;

    /// -1, 0 or 1 as `entry` is below, equal to or above `given`; throws for a bad version text.
    static int CompareVersions(const std::string& given, const std::string& entry);

    std::map<std::string, std::vector<AppUpdateMetaData>> dic;
};

}  // namespace stalwyn
