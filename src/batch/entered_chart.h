// What the chart commands draw: the schedule of the loan the options entered and, when
// it has additional payments, the same loan without them with what they save.
#pragma once

#include "batch/schedule_output.h"
#include "chart/chart_input.h"
#include "loan/whatif_plan.h"

namespace orv {

// The loan as entered; `whatIf`, when given, is computed on top.
ChartInput EnteredChartInput(const EnteredLoan& entered, const WhatIfPlan* whatIf = nullptr);

}  // namespace orv
