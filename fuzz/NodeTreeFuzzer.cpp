// Node trees (templates and scenes) from downloaded content, instantiated with the engine's,
// the renderer's and the particles' component types and played for a few frames: a bad file is
// a ContentError naming it that creates nothing, never a crash or another error, and whatever a
// tree asks of its components, the frames end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/device/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/particles/ParticlesLibrary.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/render/RenderTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stalwyn::engine::Console::SetEchoToStderr(false);
    stalwyn::reflect::RegisterEngineTypes();
    stalwyn::render::RegisterRenderTypes();
    stalwyn::engine::RegisterParticleTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stalwyn;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Engine::Reset();
    try {
        const auto roots = reflect::ContentLoader::InstantiateText(text, "fuzz.json");
        for (int frame = 0; frame < 3; ++frame) engine::Engine::Get().Step(1.0f / 30.0f);
        for (const auto& root : roots) engine::Object::DestroyImmediate(root);
    } catch (const reflect::ContentError& e) {
        FUZZ_CHECK(e.file() == "fuzz.json");
        FUZZ_CHECK(engine::SceneManager::GetActiveScene()->rootCount() == 0);
    }
    engine::Engine::Reset();
    return 0;
}
