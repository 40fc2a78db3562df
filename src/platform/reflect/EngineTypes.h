#pragma once
// The engine's own reflectable classes: Object, Node (the members content files set) and
// Component (`enabled`). The engine library cannot know the registry, so they are described here.
namespace stalwyn::reflect {

/// Idempotent.
void RegisterEngineTypes();

}  // namespace stalwyn::reflect
