#pragma once
// The preview squad component of the skill editor and the displacement record of its preview.
#include "sequences/skill/units/DisplacementImpact.h"
#include "sequences/skill/units/RoleUnitControl.h"
