// Reachability: the default-route reading of both routing tables, the injected probe behind
// NetManager.NetWorkReachAble, and the host's own answer agreeing with its interfaces.
#include <gtest/gtest.h>

#include "net/NetManager.h"
#include "net/connection/NetworkReachability.h"

namespace stalwyn::test {
namespace {

using NetWork::NetworkReachability;

TEST(NetworkReachabilityTest, DefaultRoutesFromBothTables) {
    const std::string v4 =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
        "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
        "wlan0\t0000000A\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n";
    const std::string zero(32, '0');
    // The rmnet0 row has a zero destination and a zero prefix length, which makes it a default
    // route. The lo and tun9 rows match it there, but their flags 00200200 have the lowest bit,
    // route up, clear; tun9 shows that skipping the name lo would not be enough.
    const std::string v6 = zero + " 00 " + zero + " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003 rmnet0\n" +
                           zero + " 00 " + zero + " 00 " + zero + " ffffffff 00000001 00000000 00200200 lo\n" +
                           zero + " 00 " + zero + " 00 " + zero + " ffffffff 00000001 00000000 00200200 tun9\n" +
                           "fe800000000000000000000000000000 40 " + zero + " 00 " + zero + " 00000100 00000001 00000000 00000001 wlan0\n";
    EXPECT_EQ(NetworkReachability::DefaultRouteInterfaces(v4, v6), (std::set<std::string>{"eth0", "rmnet0"}));
    // An empty table and a line without the expected columns yield no routes instead of an
    // exception.
    EXPECT_TRUE(NetworkReachability::DefaultRouteInterfaces("", "garbage line\n").empty());
}

TEST(NetworkReachabilityTest, TheScriptsAnswerComesFromTheProbe) {
    NetworkReachability::SetProbe([] { return false; });
    EXPECT_FALSE(NetManager::NetWorkReachAble());
    NetworkReachability::SetProbe([] { return true; });
    EXPECT_TRUE(NetManager::NetWorkReachAble());
    // The probe is static state, so leaving the lambda installed would decide the answer for later
    // tests in the same process. A failed EXPECT does not end the test, so this line is still
    // reached.
    NetworkReachability::SetProbe(nullptr);
    // Without interfaces other than loopback the host cannot be reachable.
    if (NetworkReachability::UsableInterfaces().empty()) { EXPECT_FALSE(NetManager::NetWorkReachAble()); }
}

}  // namespace
}  // namespace stalwyn::test
