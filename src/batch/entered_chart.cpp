#include "batch/entered_chart.h"

#include "batch/schedule_output.h"

namespace orv {

ChartInput EnteredChartInput(bool prepared, const WhatIfPlan* whatIf) {
  // As a what-if, even one of nothing: the baseline comes with any additional payment.
  static const WhatIfPlan none;
  ScheduledLoan loan = EnteredSchedule(prepared, whatIf != nullptr ? whatIf : &none);
  ChartInput input = ChartInputOf(loan.terms, std::move(loan.schedule.rows));
  if (!loan.baseline) return input;
  Baseline& baseline = *loan.baseline;
  input.baseline = std::move(baseline.rows);
  input.saving = ChartSaving{.interest = baseline.totalInterest - loan.schedule.TotalInterest,
                             .payments = baseline.payments - loan.schedule.NumberOfPayments};
  return input;
}

}  // namespace orv
