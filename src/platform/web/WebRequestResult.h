#pragma once
// How a web request ended. Callers branch on connection versus protocol failures: the first means
// nothing usable arrived (no host, refused, missing file), the second that a server answered with
// an HTTP error status, whose body is still kept.
namespace stalwyn::web {

enum class WebRequestResult {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,
    ProtocolError = 3,
};

}  // namespace stalwyn::web
