#pragma once
// The preview squad a unit track is bound to, shared by the unit tracks.
#include <memory>

#include "sequences/skill/units/RoleUnitControl.h"

namespace stalwyn::unit_squad {

/// The live squad of a track's bound object: the component itself, or the bound node's.
std::shared_ptr<RoleUnitControl> Live(engine::Object* object);
/// The squad component on `node`, the binding of tracks that bind a squad.
std::shared_ptr<engine::Object> Binding(engine::Node& node);

}  // namespace stalwyn::unit_squad
