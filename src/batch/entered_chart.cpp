#include "batch/entered_chart.h"

#include "batch/schedule_output.h"
#include "loan/number_text.h"

namespace orv {

namespace {
std::string Trimmed(const std::string& text) {
  return text.substr(text.find_first_not_of(' '));
}

// A mark at every rate change ("7.250 %") and at the balloon ("Balloon 61,234.56").
std::vector<ChartMark> MarksOf(const ScheduledLoan& loan) {
  std::vector<ChartMark> marks;
  const std::vector<SchedulePeriod>& periods = loan.schedule.periods;
  for (std::size_t i = 1; i < periods.size(); ++i)
    if (periods[i].rate != periods[i - 1].rate)
      marks.push_back({periods[i].from, Trimmed(FormatReal(periods[i].rate, 20, 3, ' ')) + " %"});
  if (loan.schedule.balloon)
    marks.push_back({loan.schedule.NumberOfPayments,
                     "Balloon " + Trimmed(FormatReal(*loan.schedule.balloon, 30, 2, ' '))});
  return marks;
}
}  // namespace

ChartInput EnteredChartInput(bool prepared, const WhatIfPlan* whatIf) {
  // As a what-if, even one of nothing: the baseline comes with any additional payment.
  static const WhatIfPlan none;
  ScheduledLoan loan = EnteredSchedule(prepared, whatIf != nullptr ? whatIf : &none);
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
