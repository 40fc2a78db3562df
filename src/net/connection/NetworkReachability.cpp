/*
 * Decides reachability by intersecting two sets: interfaces that are usable and interfaces that
 * carry a default route. IsReachable asks an installed probe first and falls back to
 * HostIsReachable, which gathers both sets afresh on each call. The probe is the only shared state
 * and is guarded by ProbeLock; no traffic is sent.
 */
#include "net/connection/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <fstream>
#include <mutex>
#include <sstream>

namespace stalwyn::NetWork {
namespace {

std::mutex& ProbeLock() {
    static std::mutex lock;
    return lock;
}

NetworkReachability::Probe& InstalledProbe() {
    static NetworkReachability::Probe probe;
    return probe;
}

std::string ReadSmallFile(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::string text;
    char buffer[4096];
    // The last, partly filled read sets the stream's fail state, so gcount is what saves its
    // bytes.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > (1u << 20)) break;  // a routing table this large is not read further
    }
    return text;
}

}  // namespace

bool NetworkReachability::IsReachable() {
    // The probe is copied under the lock and called outside it, so a slow probe does not block
    // SetProbe, and one that calls SetProbe itself does not deadlock.
    Probe probe;
    {
        std::lock_guard guard(ProbeLock());
        probe = InstalledProbe();
    }
    return probe ? probe() : HostIsReachable();
}

void NetworkReachability::SetProbe(Probe probe) {
    std::lock_guard guard(ProbeLock());
    InstalledProbe() = std::move(probe);
}

std::set<std::string> NetworkReachability::UsableInterfaces() {
    std::set<std::string> names;
    ifaddrs* list = nullptr;
    // A failed query looks like having no interfaces, which HostIsReachable reports as
    // unreachable.
    if (getifaddrs(&list) != 0) return names;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || !a->ifa_name) continue;
        const unsigned flags = a->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        const int family = a->ifa_addr->sa_family;
        if (family == AF_INET) {
            names.insert(a->ifa_name);
        } else if (family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            // A link-local address is valid only on its own link and can exist without any router,
            // so it does not make an interface usable.
            if (!IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr)) names.insert(a->ifa_name);
        }
    }
    freeifaddrs(list);
    return names;
}

std::set<std::string> NetworkReachability::DefaultRouteInterfaces(const std::string& ipv4Routes,
                                                                  const std::string& ipv6Routes) {
    std::set<std::string> out;
    // Iface Destination Gateway Flags ...: a destination of 00000000 with mask 00000000.
    std::istringstream v4(ipv4Routes);
    std::string line;
    std::getline(v4, line);  // the header
    while (std::getline(v4, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refcnt, use, metric, mask;
        // Lines with too few columns are skipped.
        if (!(fields >> iface >> destination >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
        // The mask matters: a route covering only the lower half of the address space also has an
        // all-zero destination, but its mask is not zero.
        if (destination == "00000000" && mask == "00000000" && iface != "lo") out.insert(iface);
    }
    // destination prefix-length source prefix-length next-hop metric refcnt use flags iface.
    std::istringstream v6(ipv6Routes);
    while (std::getline(v6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refcnt, use, flags, iface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refcnt >> use >> flags >> iface))
            continue;
        // Unreachable default entries (flag 0x0200) carry no way out.
        const unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
        if (destination == std::string(32, '0') && prefix == "00" && iface != "lo" && !(f & 0x0200)) out.insert(iface);
    }
    return out;
}

bool NetworkReachability::HostIsReachable() {
    const auto usable = UsableInterfaces();
    if (usable.empty()) return false;
    const std::string v4 = ReadSmallFile("/proc/net/route");
    const std::string v6 = ReadSmallFile("/proc/net/ipv6_route");
    // Without routing tables to read, an interface that is up counts.
    if (v4.empty() && v6.empty()) return true;
    // One match is enough. With eth0 usable and the only default route through wlan0, the answer
    // is false, because that route's interface is not usable.
    for (const auto& iface : DefaultRouteInterfaces(v4, v6))
        if (usable.count(iface)) return true;
    return false;
}

}  // namespace stalwyn::NetWork
