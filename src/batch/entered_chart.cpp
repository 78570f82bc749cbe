#include "batch/entered_chart.h"

#include "batch/schedule_output.h"

namespace orv {

namespace {
// A mark at every rate change ("7.250 %") and at the balloon ("Balloon 61,234.56").
std::vector<ChartMark> MarksOf(const ScheduledLoan& loan) {
  std::vector<ChartMark> marks;
  const std::vector<SchedulePeriod>& periods = loan.schedule.periods;
  for (std::size_t i = 1; i < periods.size(); ++i)
    if (periods[i].rate != periods[i - 1].rate)
      marks.push_back({periods[i].from, NumberText(periods[i].rate, 3) + " %"});
  if (loan.schedule.balloon)
    marks.push_back(
        {loan.schedule.NumberOfPayments, "Balloon " + NumberText(*loan.schedule.balloon, 2)});
  return marks;
}
}  // namespace

ChartInput EnteredChartInput(const EnteredLoan& entered, const WhatIfPlan* whatIf) {
  // As a what-if, even one of nothing: the baseline comes with any additional payment.
  static const WhatIfPlan none;
  ScheduledLoan loan = EnteredSchedule(entered, whatIf != nullptr ? whatIf : &none);
  std::vector<ChartMark> marks = MarksOf(loan);
  ChartInput input = ChartInputOf(loan.terms, std::move(loan.schedule.rows));
  input.marks = std::move(marks);
  if (!loan.baseline) return input;
  Baseline& baseline = *loan.baseline;
  input.baseline = std::move(baseline.rows);
  input.saving = ChartSaving{.interest = baseline.totalInterest - loan.schedule.TotalInterest,
                             .payments = baseline.payments - loan.schedule.NumberOfPayments};
  return input;
}

}  // namespace orv
