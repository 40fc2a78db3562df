#pragma once
// The attribution service's numbering of the funnel events (one table for both services).
#include "startup/FunnelEvent.h"
