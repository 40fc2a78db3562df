#pragma once
// The problem report: the previous run's application and engine logs with the player's text, sent
// to the report endpoint. Main thread only; the reply comes back through the report callback.
#include <functional>
#include <optional>
#include <string>

namespace stalwyn::NetWork::HTTP {

class HttpReportUtils {
public:
    using ReportSuccess = std::function<void(const std::string& imageName)>;

    static void SetReportSuccessCallBack(ReportSuccess reportSuccess);
    /// Posts project "2", reporter, content, the device model, "applog_history.txt" as "log.txt"
    /// and "engine_history.txt" as "dmp.txt". The callback gets the reply text, or "" when the
    /// server answered with an error status.
    static void Uploadfile(const std::optional<std::string>& reporter,
                           const std::optional<std::string>& content);

    /// The report server (a setting); reports go to it + "/api/report".
    static inline std::string reportServer;
    static inline ReportSuccess _reportSuccess;
};

}  // namespace stalwyn::NetWork::HTTP
