#pragma once
// The upload the report and picture utilities share: build a multipart form, post it, and sort
// the outcome. A form that cannot be built (a file that cannot be read, a refused path) or a
// connection that fails is logged as "上传文件失败: <why>"; a reply outside 2xx as "上传文件失败".
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/web/HttpForm.h"

namespace stalwyn::NetWork::HTTP {

/// A routine for HttpRoutineRunner. `done` gets the body of a 2xx reply, or none for a reply
/// outside 2xx; nothing is called when the form could not be built or sent.
engine::Routine UploadForm(std::function<web::HttpForm()> build, std::string url,
                           std::function<void(std::optional<std::string> body)> done);

}  // namespace stalwyn::NetWork::HTTP
