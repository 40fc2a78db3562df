#pragma once
// The preview squad component of the skill editor and the displacement record of its preview.
// Both come from the editor's preview units; the skill tracks only pass them along through the
// hook table, so nothing here has members yet.
#include "platform/engine/Component.h"

namespace stalwyn {

class RoleUnitControl : public engine::Component {
public:
    RoleUnitControl() : Component("RoleUnitControl") {}
};

struct DisplacementImpact;

}  // namespace stalwyn
