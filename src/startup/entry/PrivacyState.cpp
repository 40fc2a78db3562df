#include "startup/entry/PrivacyState.h"

#include <fstream>
#include <iterator>

#include "core/log/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/ConfinedPath.h"
#include "platform/engine/Console.h"
#include "platform/ui/package/UIPackage.h"

namespace stalwyn {

namespace {
constexpr const char* kTag = "PrivacyState";
}

std::optional<std::vector<uint8_t>> PrivacyState::LoadBuiltinDescription(const std::string& packageName,
                                                                         std::string* problem) {
    // The built-in resources live in "<data folder>/Resources"; the name never leaves it, and
    // only a regular file is read (a FIFO there would hold the frame for good).
    const std::optional<std::string> bytes = engine::ConfinedPath::ReadRegularFileBeneath(
        engine::Application::dataPath() + "/Resources", packageName + "_fui.bytes", problem);
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

void PrivacyState::OnEnter() {
    _isFinish = false;
    StartRoutine(PackageRoutine());
}

engine::Routine PrivacyState::PackageRoutine() {
    Log::LogInfo(kTag, "PrivacyState==========1");
    for (const std::string name : {"Update", "BlackBorder"}) {
        if (ui::UIPackage::GetByName(name)) continue;
        co_await engine::NextFrame{};
        std::string problem;
        auto description = LoadBuiltinDescription(name, &problem);
        if (!description) {
            engine::Console::Write(engine::LogType::Error,
                                   "[PrivacyState] 加载包描述失败: " + name + " (" + problem + ")");
            continue;
        }
        std::string error;
        // Items load on demand from the same built-in folder; none is awaited here.
        auto package = ui::UIPackage::AddPackage(std::move(*description), name, {}, &error);
        if (!package) engine::Console::Write(engine::LogType::Error, "[PrivacyState] " + name + ": " + error);
    }
    Log::LogInfo(kTag, "PrivacyState==========2");
    _isFinish = true;
}

}  // namespace stalwyn
