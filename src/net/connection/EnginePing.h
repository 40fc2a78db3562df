#pragma once
// A component that pings one address and reports "success" or "fail" with the round trip in
// milliseconds to a script callback, handing back the script tables the request was made for
// (the server entry, and the list cell that shows it).
//
// The ping is polled from a routine: three short waits first, then longer ones, in game time,
// until `Timeout` groups of `s_perSeNum` polls have passed. Address, poll numbers and wait
// lengths are read when a ping starts; callbacks and tables when it reports.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/device/Ping.h"
#include "platform/engine/Routine.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

class EnginePing : public engine::Component {
public:
    /// A script value kept for the scripts and handed back to them unchanged; empty is none.
    struct ScriptTable {
        std::shared_ptr<const void> value;
        explicit operator bool() const { return value != nullptr; }
    };
    /// (server entry, time in ms, result text)
    using OnPingCallBack =
        std::function<void(const ScriptTable& serverInfo, int32_t time, const std::string& result)>;
    /// (list cell, server entry, time in ms, result text)
    using OnPingMoreCallBack =
        std::function<void(const ScriptTable& itemCell, const ScriptTable& serverInfo, int32_t time,
                           const std::string& result)>;

    EnginePing() : Component("EnginePing") {}

    /// Adds a new EnginePing to `go` (another one when it already has one) and remembers it as
    /// s_enginePing; null for no node.
    static std::shared_ptr<EnginePing> CreatePing(const std::shared_ptr<engine::Node>& go);
    static std::shared_ptr<EnginePing> GetEnginePing() { return s_enginePing.lock(); }
    static void SetEnginePing(const std::shared_ptr<EnginePing>& ping) { s_enginePing = ping; }

    /// An empty address is ignored.
    void SetPingIP(const std::string& ip);
    void SetPerSeNum(int32_t num) { s_perSeNum = num; }
    void SetfirstOneTime(float time) { s_firsttime = time; }
    void SetOneTime(float time) { s_onetime = time; }
    int32_t Timeout() const { return s_timeout; }
    /// Values of 0 or less are ignored.
    void SetTimeout(int32_t value);
    /// Empty values are ignored by these four.
    void SetServerInfoLuaTable(ScriptTable lua);
    void SetItemCellLuaTable(ScriptTable lua);
    void SetPingCallback(OnPingCallBack callback);
    void SetPingMoreCallback(OnPingMoreCallBack callback);

    /// Drops a running ping without a report and starts a new one.
    void StartPing();
    /// Drops a running ping without a report and forgets the address.
    void OnClosePing();
    /// The destruction step; the scripts may run it too.
    void OnDestroy() override;

    // --- state the scripts read and write -----------------------------------------------------
    std::string s_ip;
    int32_t s_timeout = 2;
    int32_t s_perSeNum = 8;
    float s_firsttime = 0.02f;
    float s_onetime = 0.1f;
    int32_t s_firstNum = 0;
    std::shared_ptr<engine::Ping> m_ping;
    OnPingCallBack m_OnPingCallBack;
    OnPingMoreCallBack m_OnPingMoreCallBack;
    ScriptTable m_luaServerInfo;
    ScriptTable m_luaItemCell;

private:
    engine::Routine PingConnect();
    void Report(const std::string& result, int32_t time);
    void StopRoutine();
    void DropPing();

    // Weak: the node owns its components, and a destroyed one must not be kept alive here.
    static inline std::weak_ptr<EnginePing> s_enginePing;
    engine::RoutineHandle routine_;
};

}  // namespace stalwyn
