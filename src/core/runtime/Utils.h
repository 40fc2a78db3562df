#pragma once
// Small platform, colour, vector, bit and network helpers for the scripts.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"

namespace stalwyn {

class Utils {
public:
    static float GetRealtimeSinceStartup();
    /// "" is opaque black; otherwise the text after its first character read as hexadecimal
    /// RRGGBB, alpha 1. Throws std::invalid_argument when that is not hexadecimal.
    static Color GetColor(std::string_view text);
    static bool IsEditor();
    static bool IsAndroid();
    static bool IsIOS();
    /// True for nothing and for a destroyed engine object.
    static bool IsNull(const engine::Object* value) { return !engine::IsAlive(value); }
    template <class T>
    static bool IsNull(const std::shared_ptr<T>& value) {
        return !engine::IsAlive(value);
    }
    /// The first IPv4 or IPv6 address of host as text (IPv6 as eight unshortened groups);
    /// family is the address family of the last address examined, -1 when none was found.
    static std::string ResolveHostNameToIP(const std::string& host, int& family);
    /// Free disk space as the Android side reports it; -2 (and a console error) when it cannot.
    static int64_t GetFreeDiskSpace();
    static int32_t GetResultAsBitAND(int32_t a, int32_t b) { return a & b; }
    static int32_t GetResultAsBitOr(int32_t a, int32_t b) { return a | b; }
    /// Unit vector from point 2 towards point 1; zero when they are 0.00001 or less apart.
    static Vector3 GetDir(float x1, float y1, float z1, float x2, float y2, float z2);
    /// The point at distance l from point 2 towards point 1.
    static Vector3 GetTargetNearPos(float x1, float y1, float z1, float x2, float y2, float z2,
                                    float l);
    static std::string GetDeviceModel();
};

}  // namespace stalwyn
