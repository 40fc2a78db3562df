// The modules this program's tests run: their ticks run and their shutdowns end every test.
#include "rendering/RenderingModule.h"
#include "rendering/warmup/ShaderWarmupModule.h"
#include "support/modules/UseModules.h"

namespace stalwyn {
namespace {

const bool used = test::UseModules({&RenderingModule(), &ShaderWarmupModule()});

}  // namespace
}  // namespace stalwyn
