#include "startup/entry/UpdateDialog.h"

#include <cstdio>

#include "core/log/Log.h"

namespace stalwyn {

namespace {

UpdateDialog::ViewFactory& TheViewFactory() {
    static UpdateDialog::ViewFactory factory;
    return factory;
}

std::string Format(const char* format, double value, const char* unit = "") {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value, unit);
    return buffer;
}

std::string Percent(double value) { return Format("%.2f%s", value, "%"); }

}  // namespace

void UpdateDialog::SetViewFactory(ViewFactory factory) { TheViewFactory() = std::move(factory); }

void UpdateDialog::InitWidgetComponent(std::function<void()> startCallback) {
    FsmUpdate = std::move(startCallback);
    if (TheViewFactory()) view_ = TheViewFactory()();
    content_ = UpdateDialogContent{};
    content_.progressText = "0%";
    content_.checkTips = "Orvek正在便利店买炒面，同时检查版本";
    content_.page = 1;
    // No start-up video plays here: the update starts without one.
    Log::LogWarning("UpdateDialog", "EngineVideoController不存在，跳过视频直接进入更新流程");
    _startupVideoPhase = StartupVideoPhase::None;
    UpdateStart();
}

void UpdateDialog::UpdateStart() {
    if (_hasStartedUpdate) return;
    if (!_allowUpdateStart && _startupVideoPhase != StartupVideoPhase::None) return;
    _hasStartedUpdate = true;
    content_.visible = true;
    content_.page = 0;
    Refresh();
    if (FsmUpdate) FsmUpdate();
}

void UpdateDialog::SetProgress(int64_t current, int64_t total, double speed) {
    if (total != 0) {
        content_.checkTips = "Tamsel正在磨爪子，顺便下载资源 " + BytesToString(static_cast<double>(current)) + " / " +
                             _needUpdateTotalSizeString + " 速度 " + BytesSpeedToNetString(speed);
        // The size found by the patch may be missing or 0: the line then stays at 0 %.
        double percent = _needUpdateTotalSize > 0
                             ? static_cast<double>(current) / static_cast<double>(_needUpdateTotalSize) * 100.0
                             : 0.0;
        if (percent < 0) percent = 0;
        content_.progressText = Percent(percent);
        content_.progressBar = percent;
    } else {
        content_.progressText.clear();
        content_.progressBar = 100;
    }
    Refresh();
}

void UpdateDialog::SetNeedUpdateTotalSize(int64_t bytes) {
    _needUpdateTotalSize = bytes;
    _needUpdateTotalSizeString = BytesToString(static_cast<double>(bytes));
}

void UpdateDialog::SetCustomProgress(const std::string& tips, int64_t current, int64_t total, int64_t weight) {
    content_.progressTips.clear();
    content_.checkTips = tips;
    const double value =
        total > 0 ? static_cast<double>(current) / static_cast<double>(total) * static_cast<double>(weight) : 0.0;
    Log::LogInfo("ShaderManager", tips + " " + Format("%g", value));
    content_.progressText = Percent(value);
    content_.progressBar = value;
    Refresh();
}

void UpdateDialog::ChangeToLogin() {
    content_.page = 1;
    Refresh();
}

void UpdateDialog::Update() {}

void UpdateDialog::Destory() {
    if (destroyed_) return;
    destroyed_ = true;
    if (view_) {
        view_->Close();
        view_.reset();
    }
}

std::string UpdateDialog::BytesToString(double bytes) {
    if (bytes < 1024) return Format("%.2f%s", bytes, "Byte");
    if (bytes < 1048576) return Format("%.2f%s", bytes / 1024, "KB");
    return Format("%.2f%s", bytes / 1048576, "MB");
}

std::string UpdateDialog::BytesSpeedToNetString(double bytesPerSecond) {
    if (bytesPerSecond < 1000) return Format("%.0f%s", bytesPerSecond, "Byte/s");
    if (bytesPerSecond < 1000000) return Format("%.2f%s", bytesPerSecond / 1000, "KB/s");
    return Format("%.2f%s", bytesPerSecond / 1000000, "MB/s");
}

void UpdateDialog::Refresh() {
    if (view_ && !destroyed_) view_->Show(content_);
}

}  // namespace stalwyn
