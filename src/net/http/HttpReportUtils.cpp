/*
 * Sends a problem report as a form upload. Uploadfile hands a coroutine to HttpRoutineRunner, the
 * form is built from the two texts and the two history files, and the reply body goes through
 * Raise to the callback held in _reportSuccess. That callback is shared static state, read when
 * the reply arrives, so one set after the upload started still gets the answer.
 */
#include "net/http/HttpReportUtils.h"

#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/paths/Config.h"
#include "core/paths/PathTool.h"
#include "net/http/HttpFormUpload.h"
#include "net/http/HttpRoutineRunner.h"
#include "platform/device/Console.h"
#include "platform/engine/Routine.h"
#include "platform/device/SystemInfo.h"
#include "platform/web/HttpClient.h"
#include "platform/web/HttpForm.h"

namespace stalwyn::NetWork::HTTP {

namespace {

using engine::Console;

// Throws when the file cannot be opened; an empty file gives an empty vector and is still
// attached.
std::vector<uint8_t> ReadHistory(const char* name) {
    const std::string path = PathTool::PathCombineSimple(Config::ExternalPath(), name);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Raise(const std::string& text) {
    if (!HttpReportUtils::_reportSuccess) return;
    // Called through a copy, so a callback that sets another one does not destroy the function it
    // is running in.
    const auto callback = HttpReportUtils::_reportSuccess;
    try {
        callback(text);
    } catch (const std::exception& e) {
        Console::LogException(e);
    }
}

// Takes its texts by value and moves them into the form builder, which then does not depend on the
// caller's strings.
engine::Routine ReportRoutine(std::string reporter, std::string content) {
    return UploadForm(
        [reporter = std::move(reporter), content = std::move(content)] {
            web::HttpForm form;
            form.AddField("project", "2");
            form.AddField("reporter", reporter);
            form.AddField("content", content);
            form.AddField("device", engine::SystemInfo::deviceModel());
            form.AddFile("log", ReadHistory("applog_history.txt"), "log.txt");
            form.AddFile("dmp", ReadHistory("engine_history.txt"), "dmp.txt");
            return form;
        },
        HttpReportUtils::reportServer + "/api/report",
        // A refused report still answers the scripts, with "".
        [](std::optional<std::string> body) { Raise(body.value_or("")); });
}

}  // namespace

void HttpReportUtils::SetReportSuccessCallBack(ReportSuccess reportSuccess) {
    _reportSuccess = std::move(reportSuccess);
}

void HttpReportUtils::Uploadfile(const std::optional<std::string>& reporter,
                                 const std::optional<std::string>& content) {
    // An empty text passes; a missing one ends here, and the report callback is not called.
    if (!reporter || !content) {
        Console::LogError("上传文件失败: a text part is missing");
        return;
    }
    HttpRoutineRunner::Run(ReportRoutine(*reporter, *content));
}

}  // namespace stalwyn::NetWork::HTTP
