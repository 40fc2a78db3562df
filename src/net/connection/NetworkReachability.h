#pragma once
// Whether the host can reach a network beyond itself: some interface other than loopback is up
// and running with an address, and a default route leaves through one such interface (IPv4 or
// IPv6). Read from the host's interface list and routing tables each time it is asked; tests
// install a probe of their own.
#include <functional>
#include <set>
#include <string>

namespace stalwyn::NetWork {

class NetworkReachability {
public:
    using Probe = std::function<bool()>;

    /// The installed probe's answer, else the host's.
    static bool IsReachable();
    /// Null restores the host probe.
    static void SetProbe(Probe probe);

    /// The host's interfaces that are up, running, not loopback and hold an address.
    static std::set<std::string> UsableInterfaces();
    /// The interfaces a default route leaves through, from the routing tables' texts (the formats
    /// of /proc/net/route and /proc/net/ipv6_route).
    static std::set<std::string> DefaultRouteInterfaces(const std::string& ipv4Routes, const std::string& ipv6Routes);
    /// The host's answer.
    static bool HostIsReachable();
};

}  // namespace stalwyn::NetWork
