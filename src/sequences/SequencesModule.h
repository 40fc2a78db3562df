#pragma once
// The module record of the sequences (the per-instance sequence component and TimelineManager).
#include "core/module/Module.h"

namespace stalwyn {

const Module& SequencesModule();

}  // namespace stalwyn
