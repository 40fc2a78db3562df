#pragma once
// Registers the rig's components in the type registry, so scenes and templates can place them.
namespace stalwyn::vcam {
void RegisterVcamTypes();
}
