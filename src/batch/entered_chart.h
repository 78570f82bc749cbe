// What the chart commands draw: the schedule of the loan the options entered and, when
// it has additional payments, the same loan without them with what they save.
#pragma once

#include "chart/chart_input.h"
#include "loan/whatif_plan.h"

namespace orv {

// `prepared`: the terms came from a payment file, whose payment and additional payments
// stand; `whatIf`, when given, is computed on top.
ChartInput EnteredChartInput(bool prepared, const WhatIfPlan* whatIf = nullptr);

}  // namespace orv
