#pragma once
// Registers the renderer and volume components with the type registry, so content can place them
// and set their fields. Idempotent; registers the engine types first.
namespace stalwyn::render {

void RegisterRenderTypes();

}  // namespace stalwyn::render
