#pragma once
// Registers the UI layer's components in the type registry (once per process), so templates and
// scenes can place them and the packer checks them like the client does.
namespace stalwyn {

void RegisterUiTypes();

}  // namespace stalwyn
