#include "patching/update/ServerNames.h"

#include "core/PathTool.h"
#include "patching/native/NurvoFSTypes.h"

namespace stalwyn {

bool IsSafeServerName(std::string_view name) {
    if (name.empty()) return false;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    if (name.find("..") != std::string_view::npos) return false;
    if (name == ConstValue::Overlay_cache || name == ConstValue::Overlay_temp) return false;
    return PathTool::StaysInside(name);
}

}  // namespace stalwyn
