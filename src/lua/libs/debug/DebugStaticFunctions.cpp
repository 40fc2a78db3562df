/*
 * Backs the scripts' debug tools with operations on the running process, the current template
 * scene and the loaded scenes. The volume, light and shadow calls start from the current scene
 * root and walk down fixed node paths, and they do nothing or report false when a step is not
 * there. The gyroscope, inspector and Lua table calls throw instead. Volume switches are written
 * to the component and to the Lua table VolComponent, so the script side sees the same state.
 */
#include "lua/libs/debug/DebugStaticFunctions.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "assets/scenes/TemplateSceneManager.h"
#include "lua/libs/input/DeviceForwarders.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/lua/LuaInspector.h"
#include "platform/lua/LuaState.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/Shader.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeComponent.h"
#include "platform/render/volume/VolumeProfile.h"

namespace stalwyn {

namespace {

constexpr uint64_t kMiB = 1024 * 1024;

/// The Lua global table `name`; an error to the calling script when there is none.
lua::LuaTable GlobalTable(const char* name) {
    lua::LuaState* state = lua::LuaState::Current();
    if (state == nullptr) throw std::runtime_error(std::string("no Lua state for ") + name);
    lua_State* L = state->L();
    lua_getglobal(L, name);
    // Both ways out pop the value pushed by lua_getglobal, so the Lua stack keeps its height even
    // when this throws. On success the reference is taken before the pop, while the table is still
    // on the stack.
    if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pop(L, 1);
        throw std::runtime_error(std::string("the Lua table '") + name + "' does not exist");
    }
    lua::LuaTable table{lua::LuaRef(L, -1)};
    lua_pop(L, 1);
    return table;
}

// Null stands for any break in the chain: no scene root, no live node at the path, no Volume on
// it, or a Volume without a profile. Callers can therefore use profile unchecked once the result
// is non-null.
std::shared_ptr<render::Volume> PostProcessVolume() {
    auto root = DebugStaticFunctions::CurrentRoot();
    auto node = root ? root->Find("Controller/A_PP") : nullptr;
    auto volume = engine::IsAlive(node) ? node->GetComponent<render::Volume>() : nullptr;
    return volume && volume->profile ? volume : nullptr;
}

std::shared_ptr<engine::Node> FindNamed(const std::shared_ptr<engine::Node>& root, const std::string& name) {
    std::shared_ptr<engine::Node> found;
    // The walk ends at the first node with the name, so later duplicates are not looked at. The
    // visitor receives const nodes, hence the cast to obtain an owning pointer.
    root->VisitSubtree([&found, &name](const engine::Node& node) {
        if (node.name() != name) return engine::Node::Visit::Into;
        found = const_cast<engine::Node&>(node).shared();
        return engine::Node::Visit::Stop;
    });
    return found;
}

}  // namespace

std::optional<DebugStaticFunctions::EngineMemory> DebugStaticFunctions::ParseProcStatus(
    const std::string& status) {
    std::optional<uint64_t> rss, anon;
    std::istringstream in(status);
    for (std::string line; std::getline(in, line);) {
        // Matches a key only at the start of the line and with its colon, then needs a number
        // followed by kB. The line "VmRSS: 2048 kB" gives 2048 * 1024 = 2097152 bytes; another
        // unit counts as no value.
        auto value = [&](const char* key) -> std::optional<uint64_t> {
            const std::string prefix = std::string(key) + ":";
            if (line.rfind(prefix, 0) != 0) return std::nullopt;
            std::istringstream fields(line.substr(prefix.size()));
            uint64_t kb = 0;
            std::string unit;
            if (!(fields >> kb >> unit) || unit != "kB") return std::nullopt;
            return kb * 1024;
        };
        if (auto v = value("VmRSS")) rss = v;
        if (auto v = value("RssAnon")) anon = v;
    }
    // Anonymous memory is capped at the resident figure so that the unsigned subtraction in
    // MemoryLines cannot wrap around.
    if (!rss || !anon) return std::nullopt;
    return EngineMemory{*rss, std::min(*anon, *rss)};
}

// Each figure is rounded down to whole MiB by itself, so the parts need not add up. With 5.5 MiB
// reserved and 2.75 allocated, the lines show 5, 2 and 2.
std::vector<std::string> DebugStaticFunctions::MemoryLines(const EngineMemory& m) {
    return {
        "Total Reserved memory by Engine: " + std::to_string(m.reserved / kMiB) + "Mb",
        "- Allocated memory by Engine: " + std::to_string(m.allocated / kMiB) + "Mb",
        "- Reserved but not allocated: " + std::to_string((m.reserved - m.allocated) / kMiB) + "Mb",
    };
}

void DebugStaticFunctions::printMemory() {
    std::ifstream in("/proc/self/status");
    std::stringstream text;
    text << in.rdbuf();
    const auto memory = ParseProcStatus(text.str());
    // If the status text cannot be read or parsed, the three lines are still written, with zeros.
    for (const auto& line : MemoryLines(memory.value_or(EngineMemory{}))) engine::Console::Log(line);
}

void DebugStaticFunctions::getVolumeComponents() {
    // The table is fetched before the volume, so a script without VolComponent gets an error even
    // in a scene that has no volume. Entries already in the table under other names are left
    // alone.
    lua::LuaTable table = GlobalTable("VolComponent");
    auto volume = PostProcessVolume();
    if (!volume) return;
    for (const auto& component : volume->profile->components())
        table.Set(component->typeName(), component->active);
}

void DebugStaticFunctions::setVolumeComponents(const std::string& name, bool active) {
    lua::LuaTable table = GlobalTable("VolComponent");
    auto volume = PostProcessVolume();
    if (!volume) return;
    // There is no early exit: every component of that type name is switched. An unknown name
    // changes neither the profile nor the table.
    for (const auto& component : volume->profile->components())
        if (component->typeName() == name) {
            component->active = active;
            table.Set(name, active);
        }
}

void DebugStaticFunctions::setFrameRate(int rate) {
    engine::Application::SetTargetFrameRate(rate);
}

int DebugStaticFunctions::getFrameRate() {
    return engine::Application::targetFrameRate();
}

bool DebugStaticFunctions::GetCurSceneRealtimeShadows() {
    auto light = MainLight();
    auto l = light ? light->GetComponent<render::Light>() : nullptr;
    // Only hard shadows on a directional light count as on; soft shadows report false.
    return l && l->type == render::LightType::Directional && l->shadows == render::LightShadows::Hard;
}

void DebugStaticFunctions::SetCurSceneRealtimeShadows(bool active) {
    auto light = MainLight();
    auto l = light ? light->GetComponent<render::Light>() : nullptr;
    if (l && l->type == render::LightType::Directional)
        l->shadows = active ? render::LightShadows::Hard : render::LightShadows::None;
}

void DebugStaticFunctions::GyroActive(bool active) {
    std::vector<engine::Scene*> scenes;
    // Loaded scenes are searched in index order and the kept scene last, and the first match
    // decides. A matching node without the component is an error and does not send the search on
    // to later scenes.
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) scenes.push_back(engine::SceneManager::GetSceneAt(i));
    scenes.push_back(engine::SceneManager::KeptScene());
    for (engine::Scene* scene : scenes) {
        if (scene == nullptr) continue;
        for (const auto& root : scene->rootNodes()) {
            if (auto node = FindNamed(root, "GyroObject")) {
                auto gyro = node->GetComponent<GyroObject>();
                if (!gyro) throw std::runtime_error("the node GyroObject has no GyroObject");
                gyro->setIsOpen(active);
                return;
            }
        }
    }
    throw std::runtime_error("no scene node named GyroObject");
}

void DebugStaticFunctions::AddLuaInspector(const std::shared_ptr<engine::Node>& node, lua::LuaTable table) {
    if (!engine::IsAlive(node)) throw std::invalid_argument("AddLuaInspector: the node is null");
    // A node that already has an inspector keeps it along with its present table; the new table is
    // dropped.
    if (node->GetComponent<lua::LuaInspector>()) return;
    node->AddComponent<lua::LuaInspector>()->setTable(std::move(table));
}

// Spins on the calling thread without sleeping, so nothing else runs there until the time is up.
// The steady clock keeps the wait independent of changes to the system time. Zero or a negative
// value returns at once.
void DebugStaticFunctions::SimulateLagBusyWait(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

// Maps a destroyed root to null, so that callers need only a null test.
std::shared_ptr<engine::Node> DebugStaticFunctions::CurrentRoot() {
    auto root = TemplateSceneManager::Instance().GetCurrentTemplateSceneRoot();
    return engine::IsAlive(root) ? root : nullptr;
}

std::shared_ptr<engine::Node> DebugStaticFunctions::MainLight() {
    auto root = CurrentRoot();
    auto node = root ? root->Find(kMainLightPath) : nullptr;
    return engine::IsAlive(node) ? node : nullptr;
}

}  // namespace stalwyn
