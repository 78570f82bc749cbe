// The command-line commands of the mortgage part analysis and the loan payoff:
// `orvantis solve` and `orvantis payoff`.
#pragma once

#include "batch/batch_command.h"

namespace orv {

const BatchCommand& SolveCommand();
const BatchCommand& PayoffCommand();

}  // namespace orv
