// The command-line command of the rate comparisons: `orvantis compare amounts` (the
// table of menu letter R) and `orvantis compare lengths` (menu letter Y).
#pragma once

#include "batch/batch_command.h"

namespace orv {

const BatchCommand& CompareCommand();

}  // namespace orv
