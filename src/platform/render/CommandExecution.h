#pragma once
// Executing a command buffer: its state operations take effect, in recorded order, on the state
// every later draw sees. Global floats, vectors and texture objects go into the shader globals
// (platform/render/Shader), global keywords are switched, a global texture naming a live
// temporary target of the buffer binds that target, and a render-target change makes the target
// it names RenderTexture::active (the buffer's camera target, a live temporary, or none for the
// camera attachments the headless engine keeps no texture for). Drawing operations, material
// keywords and compute work stay recorded: the headless engine has nothing to draw into.
#include <cstddef>

#include "platform/render/pipeline/CommandBuffer.h"

namespace stalwyn::render {

/// Executes the operations [begin, end) of `cmd` (clamped to what it holds).
void ExecuteCommands(const CommandBuffer& cmd, size_t begin, size_t end);

/// The shader property id of a command buffer's name id (looked up once per name).
int ShaderPropertyOf(int pipelineId);

}  // namespace stalwyn::render
