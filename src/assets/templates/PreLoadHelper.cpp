#include "assets/templates/PreLoadHelper.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/paths/PathTool.h"
#include "platform/engine/Application.h"

namespace stalwyn {
namespace {

std::filesystem::path TraceFile() {
    return PathTool::PathCombine(engine::Application::streamingAssetsPath(), "PreLoad.txt");
}

}  // namespace

void PreLoadHelper::Awake() {
    std::error_code ignored;
    std::filesystem::remove(TraceFile(), ignored);
}

void PreLoadHelper::WriteLine(const std::string& line) {
    Append(line + "\n");
}

void PreLoadHelper::OnApplicationQuit() {
    Append("End\n");
}

void PreLoadHelper::Append(const std::string& text) {
    std::ofstream out(TraceFile(), std::ios::binary | std::ios::app);
    out << text;
}

}  // namespace stalwyn
