/*
 * Keeps its values in static members, so they belong to the process and outlast the game start
 * that wrote them. One run stores them through the setters and the next reads them back through
 * the getters. Nothing clears a value after it is read: it stays until a setter overwrites it.
 * There is no lock, so readers and writers must not overlap on different threads.
 */
#pragma once
// Blackboard the scripts leave for the next start of the game within this process: the page to
// open after a (re)start, the account, the last game-server address and the relogin data.
#include <cstdint>
#include <string>

namespace stalwyn {

enum class GameStartPageEnum : int32_t { Default = 0, Login = 1, SelectSever = 2 };

class StartGameCallBack {
public:
    // A plain integer, not checked against GameStartPageEnum on the way in or out; a reader has to
    // cope with values outside 0 to 2.
    static int32_t CallBackPage() { return _callbackpage; }
    // The text getters return references to the static members, so a reference kept across a later
    // setter call shows the new text. Copy it to keep the old one.
    static const std::string& Account() { return _account; }
    static const std::string& Token() { return _token; }
    static int32_t Age() { return _age; }
    static const std::string& IP() { return _ip; }
    static const std::string& Port() { return _port; }
    static bool IsRelogin() { return _relogin; }
    static const std::string& ReloginUserid() { return _userid; }
    static const std::string& ReloginToken() { return _relogintoken; }
    static int64_t ReloginRoleId() { return _roleid; }

    static void SetSwitchStartGameCallBack(int32_t page) { _callbackpage = page; }
    static void SetAccountToken(std::string account, std::string token, int32_t age) {
        _account = std::move(account);
        _token = std::move(token);
        _age = age;
    }
    static void SetReLoginState(bool relogin) { _relogin = relogin; }
    static void SetLastServerInfo(std::string ip, std::string port) {
        _ip = std::move(ip);
        _port = std::move(port);
    }
    // Separate from the pair set by SetAccountToken: writing the relogin token leaves Token()
    // unchanged, and the other way round.
    static void SetReloginToken(std::string userid, std::string token) {
        _userid = std::move(userid);
        _relogintoken = std::move(token);
    }
    static void SetReloginRoleId(int64_t roleid) { _roleid = roleid; }

private:
    static inline int32_t _callbackpage = 0;
    static inline std::string _account, _token;
    static inline int32_t _age = 0;
    static inline std::string _ip, _port;
    static inline bool _relogin = false;
    static inline std::string _userid, _relogintoken;
    static inline int64_t _roleid = 0;
};

}  // namespace stalwyn
