/*
 * Accepts a name only if it passes a series of textual checks and both path helpers; the first
 * failure rejects it.
 */
#include "patching/update/ServerNames.h"

#include "core/paths/PathTool.h"
#include "platform/device/ConfinedPath.h"
#include "patching/native/NurvoFSTypes.h"

namespace stalwyn {

bool IsSafeServerName(std::string_view name) {
    if (engine::ConfinedPath::NameProblem(name)) return false;
    // The explicit length 3 keeps the NUL in the search set; without it the view would end before
    // that character.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    if (name.find("..") != std::string_view::npos) return false;
    if (name == ConstValue::Overlay_cache || name == ConstValue::Overlay_temp) return false;
    return engine::ConfinedPath::StaysInsideLexically(name) && PathTool::StaysInside(name);
}

}  // namespace stalwyn
