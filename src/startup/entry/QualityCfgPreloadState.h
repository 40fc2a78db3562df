#pragma once
// Third start-up state: hands the four built-in quality-level templates and the constants to the
// quality store.
#include <string>
#include <vector>

#include "startup/entry/StartupState.h"

namespace stalwyn {

class QualityCfgPreloadState final : public StartupState {
public:
    static constexpr const char* CfgPrefix = "QualityCfg_";
    static constexpr const char* CfgPath = "QualityCfgTemplate";
    static constexpr int LevelsCount = 4;

protected:
    void OnEnter() override;

private:
    engine::Routine PreloadRoutine();
};

}  // namespace stalwyn
