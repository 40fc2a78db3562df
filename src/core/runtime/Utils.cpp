/*
 * Gives the scripts stateless helpers: thin calls into the platform layer, a hexadecimal colour
 * parser, direction arithmetic and a blocking host name lookup. The address formatters serve
 * ResolveHostNameToIP, HexDigit serves GetColor, and GetTargetNearPos builds on GetDir.
 */
#include "core/runtime/Utils.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cmath>
#include <stdexcept>

#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/device/SystemInfo.h"
#include "platform/engine/Time.h"

namespace stalwyn {

namespace {

// Returns 0 to 15, or -1 for a character that is no hexadecimal digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Ipv4Text(const in_addr& addr) {
    const auto* b = reinterpret_cast<const unsigned char*>(&addr.s_addr);
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
           std::to_string(b[3]);
}

std::string Ipv6Text(const in6_addr& addr) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    // 32 digits and 7 colons. Leading zeros stay, so the loopback address ends in ":0001".
    text.reserve(39);
    for (int i = 0; i < 16; ++i) {
        if (i > 0 && i % 2 == 0) text.push_back(':');
        text.push_back(kHex[addr.s6_addr[i] >> 4]);
        text.push_back(kHex[addr.s6_addr[i] & 0x0f]);
    }
    return text;
}

}  // namespace

float Utils::GetRealtimeSinceStartup() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

Color Utils::GetColor(std::string_view text) {
    if (text.empty()) return Color{0, 0, 0, 1};
    // The first character is dropped whatever it is. "#FF8000" leaves FF8000, which gives 255, 128
    // and 0, so about (1, 0.502, 0).
    const std::string_view digits = text.substr(1);
    if (digits.empty() || digits.size() > 8)
        throw std::invalid_argument("GetColor: not a hexadecimal colour: " + std::string(text));
    uint32_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0)
            throw std::invalid_argument("GetColor: not a hexadecimal colour: " + std::string(text));
        // At most eight digits get here, so 32 bits hold the value. With eight, the leading pair
        // is masked off below; with fewer than six, the missing high digits count as zero.
        value = value * 16 + static_cast<uint32_t>(d);
    }
    return Color{static_cast<float>((value >> 16) & 0xff) / 255.0f,
                 static_cast<float>((value >> 8) & 0xff) / 255.0f,
                 static_cast<float>(value & 0xff) / 255.0f, 1.0f};
}

bool Utils::IsEditor() {
    return engine::Application::isEditor();
}
bool Utils::IsAndroid() {
    return engine::Application::isAndroid();
}
bool Utils::IsIOS() {
    return engine::Application::isIOS();
}

std::string Utils::ResolveHostNameToIP(const std::string& host, int& family) {
    family = -1;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket type
    addrinfo* list = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) return "";
    std::string found;
    // Takes the first IPv4 or IPv6 entry in the resolver's order and steps over other families.
    // The text is copied out before the list is freed.
    for (const addrinfo* a = list; a != nullptr; a = a->ai_next) {
        family = a->ai_family;
        if (a->ai_family == AF_INET) {
            found = Ipv4Text(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr);
            break;
        }
        if (a->ai_family == AF_INET6) {
            found = Ipv6Text(reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr);
            break;
        }
    }
    ::freeaddrinfo(list);
    // Entries of other families alone also leave family set, so it goes back to -1 here.
    if (found.empty()) family = -1;
    return found;
}

int64_t Utils::GetFreeDiskSpace() {
    // Only the Android side knows the figure; elsewhere the bridge call has nothing to reach.
    engine::Console::LogError(
        "GetFreeDiskSpace: the Android class com.kelvarn.sondrel.Utils is not available on this "
        "platform");
    return -2;
}

Vector3 Utils::GetDir(float x1, float y1, float z1, float x2, float y2, float z2) {
    const Vector3 delta(x1 - x2, y1 - y2, z1 - z2);
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // Also keeps the division below away from zero. For (3, 0, 4) and the origin the distance is 5
    // and the result (0.6, 0, 0.8).
    if (distance <= 0.00001f) return Vector3(0.0f);
    return delta / distance;
}

Vector3 Utils::GetTargetNearPos(float x1, float y1, float z1, float x2, float y2, float z2,
                                float l) {
    // l is not clamped: from the origin towards (10, 0, 0), 2 gives (2, 0, 0) and 12 goes past
    // point 1. Coinciding points give point 2.
    return Vector3(x2, y2, z2) + GetDir(x1, y1, z1, x2, y2, z2) * l;
}

std::string Utils::GetDeviceModel() {
    return engine::SystemInfo::deviceModel();
}

}  // namespace stalwyn
