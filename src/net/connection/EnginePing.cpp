/*
 * Pings one address and reports the outcome to a script callback, as a component on an engine
 * node. StartPing ends any earlier run and starts the PingConnect coroutine, which polls m_ping
 * until it answers or the poll limit is reached, then calls Report and releases the ping. The
 * address, the callback and its tables have to be set before StartPing for a result to reach the
 * scripts.
 */
#include "net/connection/EnginePing.h"

#include <exception>

#include "core/log/Log.h"
#include "platform/engine/Node.h"

namespace stalwyn {

std::shared_ptr<EnginePing> EnginePing::CreatePing(const std::shared_ptr<engine::Node>& go) {
    if (!engine::IsAlive(go)) return nullptr;
    auto ping = go->AddComponent<EnginePing>();
    s_enginePing = ping;
    return ping;
}

void EnginePing::SetPingIP(const std::string& ip) {
    if (!ip.empty()) s_ip = ip;
}

void EnginePing::SetTimeout(int32_t value) {
    if (value > 0) s_timeout = value;
}

void EnginePing::SetServerInfoLuaTable(ScriptTable lua) {
    if (lua) m_luaServerInfo = std::move(lua);
}

void EnginePing::SetItemCellLuaTable(ScriptTable lua) {
    if (lua) m_luaItemCell = std::move(lua);
}

void EnginePing::SetPingCallback(OnPingCallBack callback) {
    if (callback) m_OnPingCallBack = std::move(callback);
}

void EnginePing::SetPingMoreCallback(OnPingMoreCallBack callback) {
    if (callback) m_OnPingMoreCallBack = std::move(callback);
}

void EnginePing::StartPing() {
    // The routine is stopped before its ping is dropped, so a suspended earlier run cannot resume
    // and work on the new ping.
    StopRoutine();
    DropPing();
    s_firstNum = 0;
    routine_ = StartCoroutine(PingConnect());
}

void EnginePing::OnClosePing() {
    StopRoutine();
    DropPing();
    // With the address cleared, a later StartPing reports fail until SetPingIP gives a new one.
    s_ip.clear();
}

void EnginePing::OnDestroy() {
    s_ip.clear();
    StopRoutine();
    DropPing();
    m_OnPingCallBack = nullptr;
    s_timeout = 2;
    s_enginePing.reset();
}

void EnginePing::StopRoutine() {
    if (routine_.valid()) StopCoroutine(routine_);
    routine_ = {};
}

void EnginePing::DropPing() {
    if (m_ping) m_ping->DestroyPing();
    m_ping.reset();
}

engine::Routine EnginePing::PingConnect() {
    s_firstNum = 0;
    if (s_ip.empty()) {
        Report("fail", engine::Ping::kNoAnswer);
        co_return;
    }
    m_ping = std::make_shared<engine::Ping>(s_ip);
    int32_t pollCount = 0;
    // Fixed for this run, so a later SetTimeout affects only the next one. With a limit of 10, the
    // first ten unanswered waits raise pollCount and the eleventh reports fail; the first three
    // last firstTime, the others oneTime.
    const int32_t pollLimit = s_timeout * s_perSeNum;
    const float firstTime = s_firsttime;
    const float oneTime = s_onetime;
    bool gaveUp = false;
    while (m_ping && !m_ping->isDone()) {
        if (s_firstNum < 3) {
            ++s_firstNum;
            co_await engine::WaitForSeconds{firstTime};
        } else {
            co_await engine::WaitForSeconds{oneTime};
        }
        // An answer that came in during the wait wins over giving up: one ping, one result.
        if (m_ping && m_ping->isDone()) break;
        if (pollCount < pollLimit) {
            ++pollCount;
            continue;
        }
        // Keeps an answer that arrives after this point from being reported as a success too.
        gaveUp = true;
        Report("fail", engine::Ping::kNoAnswer);
        break;
    }
    if (!gaveUp && m_ping && m_ping->isDone()) {
        Report("success", m_ping->time());
        co_await engine::NextFrame{};
    }
    DropPing();
}

void EnginePing::Report(const std::string& result, int32_t time) {
    // A failing script callback is logged; the routine still goes on to release the ping.
    try {
        // m_OnPingCallBack takes precedence when both callbacks are set. Without a callback and
        // the tables it needs, the result is dropped.
        if (m_OnPingCallBack && m_luaServerInfo) {
            const OnPingCallBack callback = m_OnPingCallBack;
            callback(m_luaServerInfo, time, result);
        } else if (m_OnPingMoreCallBack && m_luaItemCell && m_luaServerInfo) {
            const OnPingMoreCallBack callback = m_OnPingMoreCallBack;
            callback(m_luaItemCell, m_luaServerInfo, time, result);
        }
    } catch (const std::exception& e) {
        Log::LogError("EnginePing", std::string("ping callback failed: ") + e.what());
    }
}

}  // namespace stalwyn
