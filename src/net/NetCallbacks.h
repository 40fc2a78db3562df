#pragma once
// The callback slots through which the network layer reaches the scripts. They are plain
// callables so that the network code knows nothing of Lua: the binding layer stores its own
// callable (a script function, with its table when it is a method) in them. A callable may throw
// to report a script error; the network layer catches and logs it where the callback is raised.
#include <functional>
#include <memory>
#include <string>

namespace stalwyn {

class LuaBuffer;
namespace TCP {
class Client;
}

using NetOnConnect = std::function<void(const std::shared_ptr<TCP::Client>& c)>;
using NetOnClose = std::function<void()>;
using NetOnConnectFail = std::function<void()>;
using NetOnReceive =
    std::function<void(const std::shared_ptr<TCP::Client>& c, const std::string& content)>;
using NetOnReceiveProtocolBuff = std::function<void(
    const std::shared_ptr<TCP::Client>& c, const std::shared_ptr<const LuaBuffer>& content)>;
using NetTimeOut = std::function<void(bool on)>;
using HttpRequestSuccess = std::function<void(const std::string& result)>;

}  // namespace stalwyn
