/*
 * Keeps a text trace by reopening the same file for each piece of text. Awake deletes the earlier
 * file and hooks the quit event; WriteLine and OnApplicationQuit both go through Append, which is
 * static and needs no live component.
 */
#include "assets/templates/PreLoadHelper.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/paths/PathTool.h"
#include "platform/device/Application.h"

namespace stalwyn {
namespace {

std::filesystem::path TraceFile() {
    return PathTool::PathCombine(engine::Application::streamingAssetsPath(), "PreLoad.txt");
}

}  // namespace

void PreLoadHelper::Awake() {
    std::error_code ignored;
    // The error_code overload does not throw on a file system error, so a file that cannot be
    // removed does not stop Awake.
    std::filesystem::remove(TraceFile(), ignored);
    std::weak_ptr<PreLoadHelper> weak = sharedAs<PreLoadHelper>();
    quittingListener_ = engine::Application::AddQuittingListener([weak] {
        if (auto self = weak.lock()) self->OnApplicationQuit();
    });
}

void PreLoadHelper::OnDestroy() {
    engine::Application::RemoveQuittingListener(quittingListener_);
    quittingListener_ = 0;
}

void PreLoadHelper::WriteLine(const std::string& line) {
    Append(line + "\n");
}

void PreLoadHelper::OnApplicationQuit() {
    Append("End\n");
}

void PreLoadHelper::Append(const std::string& text) {
    // Append mode creates the file when it is absent, and binary mode keeps "\n" as a single byte.
    // The stream closes on return, so each line is handed over before the next call.
    std::ofstream out(TraceFile(), std::ios::binary | std::ios::app);
    out << text;
}

}  // namespace stalwyn
