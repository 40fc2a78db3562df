#pragma once
// Fifth start-up state: loads the two UI packages the start-up screens need, "Update" and
// "BlackBorder", from the app's built-in resources, before any asset package is ready. A package
// already loaded is kept; one that cannot be loaded is logged and skipped.
#include <optional>
#include <string>
#include <vector>

#include "startup/entry/StartupState.h"

namespace stalwyn {

class PrivacyState final : public StartupState {
public:
    static constexpr const char* PrivacyPrefsString = "Privacy";

    /// The built-in package description "<name>_fui", or none with why in `problem` ("not
    /// found", "not a regular file", "outside the content folder", ...).
    static std::optional<std::vector<uint8_t>> LoadBuiltinDescription(const std::string& packageName,
                                                                      std::string* problem = nullptr);

protected:
    void OnEnter() override;

private:
    engine::Routine PackageRoutine();
};

}  // namespace stalwyn
