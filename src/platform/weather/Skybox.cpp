/*
 * Keeps the process-wide sky-box material in a function-local static, created on first use and
 * null until setSkybox stores one.
 */
#include "platform/weather/Skybox.h"

namespace stalwyn::render {

namespace {
std::shared_ptr<Material>& Sky() {
    static std::shared_ptr<Material> sky;
    return sky;
}
}  // namespace

std::shared_ptr<Material> SkyboxSettings::skybox() { return Sky(); }
void SkyboxSettings::setSkybox(std::shared_ptr<Material> material) { Sky() = std::move(material); }

}  // namespace stalwyn::render
