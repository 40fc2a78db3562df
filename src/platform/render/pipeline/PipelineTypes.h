#pragma once
// The render pipeline's reflectable classes (Camera), for content files and the scripts.
namespace stalwyn::render {

/// Idempotent; registers the engine's own classes first.
void RegisterPipelineTypes();

}  // namespace stalwyn::render
