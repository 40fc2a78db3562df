#pragma once
// Names that come from content servers (branches, relocations, sub-resource keys, volume names)
// become single folder or file names below a resource's folder. Before any path is built from
// one it must pass this test: not empty, no "/", "\", NUL or "..", and not one of the resource's
// own folder names ("cache", "temp"). Removals below a resource folder also resolve links
// (engine::ConfinedPath::Beneath), so a planted link cannot lead them out of it.
#include <string_view>

namespace stalwyn {

bool IsSafeServerName(std::string_view name);

}  // namespace stalwyn
