#pragma once
// The windows' "skip the step that failed and go on". The platform reports failed file
// operations by its results, so what lands here is the unforeseen (a file-system error thrown
// from below, a bad conversion). The shared module's helper is the one place that drops them.

#include "common/modMisc.h"

namespace library {

using modMisc::PassOver;

}  // namespace library
