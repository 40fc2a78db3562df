/*
 * Fades from one environment profile to another over a number of frames and reads back the shader
 * globals. BlendProfiles probes both locations, then loads them asynchronously; when the second
 * arrives, StartWhenLoaded builds a node whose driver pushes both profiles on each update. All
 * blend state sits in one static Blend, which StopBlend resets.
 */
#include "environment/EnvironmentDebug.h"

#include <memory>

#include "assets/package/ResourceLoader.h"
#include "environment/core/EnvironmentDriver.h"
#include "environment/drivers/EnvironmentProfile.h"
#include "platform/engine/Node.h"
#include "platform/render/Shader.h"

namespace stalwyn::environment {

namespace {

/// The debug driver: pushes the two profiles every frame with the fade the frame count gives.
class ProfileBlendEnvironment : public BaseEnvironment {
public:
    ProfileBlendEnvironment() : BaseEnvironment("ProfileBlendEnvironment") {}
    EnvironmentType environmentType() const override { return EnvironmentType::None; }

    ComEnvir from, to;
    // At least 1, because BlendProfiles turns away less; DoUpdate divides by it.
    int frames = 1;
    // Updates pushed so far, less one: -1 before the first, 0 on the first.
    int pushed = -1;

    void DoUpdate(float) override {
        auto* driver = EnvironmentDriver::GetInstance();
        if (!driver) return;
        ++pushed;
        // With frames at 4 the fade runs 0, 0.25, 0.5, 0.75, 1 and then stays at 1, while pushed
        // goes on counting.
        EnvironmentGlobals::MainWeatherFadePercentage =
            static_cast<float>(std::min(pushed, frames)) / static_cast<float>(frames);
        driver->SetWeatherDefaultEnvir(from, from);
        driver->SetWeatherEnvir(to, to);
    }
};

struct Blend {
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<ProfileBlendEnvironment> driver;
    ResourceLoader::AssetHandlePtr fromHandle, toHandle;
    std::shared_ptr<EnvironmentProfile> from, to;
    int frames = 1;
    bool failed = false;
    // Number of the current blend; a load callback carrying another number belongs to a stopped
    // one.
    int generation = 0;
};

Blend& B() {
    static Blend blend;
    return blend;
}

void StartWhenLoaded() {
    Blend& b = B();
    // Runs after each successful load, so the first call usually ends here; the node check keeps a
    // blend from being built twice.
    if (!b.from || !b.to || b.node) return;
    b.node = engine::Node::Create("EnvironmentDebug");
    b.driver = b.node->AddComponent<ProfileBlendEnvironment>();
    b.driver->from = b.from->envir();
    b.driver->to = b.to->envir();
    b.driver->frames = b.frames;
    b.node->AddComponent<EnvironmentRegion>();
    b.node->AddComponent<EnvironmentDriver>();
}

void Load(const std::string& location, bool first) {
    const int generation = B().generation;
    auto handle = ResourceLoader::LoadAssetAsync<EnvironmentProfile>(
        location, [first, generation](std::shared_ptr<EnvironmentProfile> profile, ResourceLoader::AssetHandlePtr) {
            Blend& b = B();
            // A late result from a stopped blend must not enter the new one's state.
            if (b.generation != generation) return;
            if (!profile) {
                b.failed = true;
                return;
            }
            (first ? b.from : b.to) = std::move(profile);
            StartWhenLoaded();
        });
    if (!handle) B().failed = true;
    (first ? B().fromHandle : B().toHandle) = handle;
}

}  // namespace

bool EnvironmentDebug::ProfileLoads(const std::string& location) {
    auto handle = ResourceLoader::LoadAssetSync(location);
    // Read before the handle is released; a loaded asset of another type also gives false.
    const bool loads = handle && handle->GetAssetObject<EnvironmentProfile>() != nullptr;
    if (handle) handle->Release();
    return loads;
}

bool EnvironmentDebug::BlendProfiles(const std::string& from, const std::string& to, int frames) {
    if (from.empty() || to.empty() || frames < 1) return false;
    // Comes after the argument check, so bad arguments leave a running blend alone, and before
    // frames is set, because it resets the whole record.
    StopBlend();
    if (!ProfileLoads(from) || !ProfileLoads(to)) {
        B().failed = true;
        return false;
    }
    // Set before the loads, since StartWhenLoaded copies it into the driver.
    B().frames = frames;
    Load(from, true);
    Load(to, false);
    return true;
}

// Not capped at the requested frames, so a value at or above them means the fade is complete.
int EnvironmentDebug::BlendFrame() { return B().driver ? B().driver->pushed : -1; }

bool EnvironmentDebug::BlendFailed() { return B().failed; }

float EnvironmentDebug::GlobalVectorComponent(const std::string& name, int index) {
    // Components run from 0 to 3; any other index gives 0, which a real component can hold too.
    if (index < 0 || index > 3) return 0.0f;
    return render::Shader::GetGlobalVector(name)[index];
}

float EnvironmentDebug::GlobalFloat(const std::string& name) { return render::Shader::GetGlobalFloat(name); }

bool EnvironmentDebug::IsKeywordEnabled(const std::string& keyword) { return render::Shader::IsKeywordEnabled(keyword); }

void EnvironmentDebug::StopBlend() {
    Blend& b = B();
    // Kept across the reset below. Blend{} would set it back to 0, and pending callbacks could
    // then match a later blend.
    const int generation = b.generation + 1;
    // The node goes before the handles, so the components that use the profiles end first.
    if (b.node && b.node->IsAlive()) engine::Object::DestroyImmediate(b.node);
    if (b.fromHandle) b.fromHandle->Release();
    if (b.toHandle) b.toHandle->Release();
    b = Blend{};
    b.generation = generation;
    // DoUpdate leaves its last fade in this global, which the reset of the record does not touch.
    EnvironmentGlobals::MainWeatherFadePercentage = 0.0f;
}

}  // namespace stalwyn::environment
