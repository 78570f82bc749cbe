// What the chart commands draw: the schedule of the loan the options entered and, when
// it has additional payments, the same loan without them with what they save.
#pragma once

#include "chart/chart_input.h"

namespace orv {

// `prepared`: the terms came from a payment file, whose payment and additional payments
// stand.
ChartInput EnteredChartInput(bool prepared);

}  // namespace orv
