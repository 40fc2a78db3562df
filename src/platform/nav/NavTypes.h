#pragma once
// Registers the navigation components with the type registry, so content can place them.
// Idempotent; registers the engine types first.
namespace stalwyn::nav {

void RegisterNavTypes();

}  // namespace stalwyn::nav
