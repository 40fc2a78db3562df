#pragma once
// Test and tuning operations for the scripts' debug tools, over the current template scene:
// memory figures, the volume components mirrored into the Lua global table "VolComponent"
// (renderer features and the ambient-occlusion switch wait for a render pipeline), frame rate, main-light shadows and shadow
// darkening, height fog, the gyroscope forwarder, the Lua-table inspector and a busy-wait that
// holds the frame. The shadow darkening and the height fog are added to this script class by the
// rendering and environment layers, which own the main light's state and the fog.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lua/LuaTable.h"

namespace stalwyn {

namespace engine {
class Node;
}

class DebugStaticFunctions {
public:
    /// The process's memory as the engine holds it: resident (reserved) and anonymous
    /// (allocated) bytes.
    struct EngineMemory {
        uint64_t reserved = 0;
        uint64_t allocated = 0;
    };
    /// Reads VmRSS and RssAnon of a /proc status text; empty when either is missing.
    static std::optional<EngineMemory> ParseProcStatus(const std::string& status);
    /// The three console lines printMemory writes.
    static std::vector<std::string> MemoryLines(const EngineMemory& memory);

    static void printMemory();
    static void getVolumeComponents();
    static void setVolumeComponents(const std::string& name, bool active);
    static void setFrameRate(int rate);
    static int getFrameRate();
    static bool GetCurSceneRealtimeShadows();
    static void SetCurSceneRealtimeShadows(bool active);
    static void GyroActive(bool active);
    static void AddLuaInspector(const std::shared_ptr<engine::Node>& node, lua::LuaTable table);
    static void SimulateLagBusyWait(int milliseconds);
    static void Tag(const std::string&) {}
    static void AddShowProtocol(const std::string&, lua::LuaTable) {}
    static void UWAUIActive(bool) {}
    static void UWAStaticInit() {}

    static constexpr const char* kMainLightPath = "Light/MixedLight/MaInLight";

    /// The current template scene's root and the main light below it.
    static std::shared_ptr<engine::Node> CurrentRoot();
    static std::shared_ptr<engine::Node> MainLight();
};

}  // namespace stalwyn
