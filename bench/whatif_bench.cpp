// What-if schedules at the largest loan (2,600 weekly payments): the plain schedule, the
// same with ten rate changes and 100 one-off payments (at most 1.5 times the plain one),
// and that what-if with its baseline as the schedule command computes it (twice the
// engine's work and nothing more).
#include <benchmark/benchmark.h>

#include <vector>

#include "batch/schedule_output.h"
#include "largest_loan.h"
#include "loan/schedule_engine.h"
#include "loan/whatif_plan.h"

namespace orv {
namespace {

// Ten rate changes, the last at payment 2,370, and 100 one-offs of 50.00 before it: the
// loan still runs its 2,600 payments, re-amortized at each change.
WhatIfPlan TenRatesHundredOneOffs() {
  WhatIfPlan plan;
  static const Real48 rates[] = {9, 11, 8, 12, 7, 10, 9, 13, 8, 10};
  for (int j = 1; j <= 10; ++j) plan.rateChanges.push_back({237 * j, rates[j - 1]});
  for (int j = 1; j <= 100; ++j) plan.oneOffs.push_back({20 * j, 50});
  return plan;
}

void Count(benchmark::State& state, const Schedule& s) {
  state.counters["payments"] = s.NumberOfPayments;
}

void BM_WhatIfPlainSchedule(benchmark::State& state) {
  const LoanTermsRecord terms = LargestLoanTerms();
  TimeAmortize(state, terms, PlanOf(terms));
}
BENCHMARK(BM_WhatIfPlainSchedule)->Unit(benchmark::kMicrosecond);

void BM_WhatIfTenRatesHundredOneOffs(benchmark::State& state) {
  const LoanTermsRecord terms = LargestLoanTerms();
  const WhatIfPlan whatIf = TenRatesHundredOneOffs();
  std::vector<Real48> perPayment(MaxPayments + 1);
  for (const OneOffPayment& p : whatIf.oneOffs)
    perPayment[static_cast<std::size_t>(p.k)] = p.amount;
  PaymentPlan plan = PlanOf(terms);
  plan.perPayment = perPayment;
  plan.rateChanges = whatIf.rateChanges;
  TimeAmortize(state, terms, plan);
}
BENCHMARK(BM_WhatIfTenRatesHundredOneOffs)->Unit(benchmark::kMicrosecond);

// The command's path: the plan made from the what-if, the schedule and its baseline.
void BM_WhatIfWithBaseline(benchmark::State& state) {
  const EnteredLoan entered{.terms = LargestLoanTerms()};
  const WhatIfPlan whatIf = TenRatesHundredOneOffs();
  ScheduledLoan loan;
  for (auto _ : state) {
    ScheduleWhatIf(entered, &whatIf, loan);
    benchmark::DoNotOptimize(loan.baseline);
  }
  Count(state, loan.schedule);
  state.counters["baseline_payments"] = loan.baseline ? loan.baseline->payments : 0;
}
BENCHMARK(BM_WhatIfWithBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
