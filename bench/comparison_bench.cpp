// The comparison tables at 2,600 payments a cell: the 13 x 6 rates-against-amounts
// screen table and the 14 x 7 rates-against-lengths one (every length at its full 50
// years, so each cell forms its factor over 2,600 payments).
#include <benchmark/benchmark.h>

#include "loan/comparison.h"
#include "loan/loan_terms.h"
#include "loan/schedule_engine.h"

namespace orv {
namespace {

void EnterWeeklyLoan() {
  ResetLoanState();
  auto& t = LoanTerms;
  t.LoanAmount = 100000;
  t.AnnualRate = *Real48::Parse("6.5");
  t.LoanYears = 50;
  t.PaymentsPerYear = 52;
  t.LoanIncrement = 5000;
  t.RateIncrement = *Real48::Parse("0.25");
  t.DecrementYears = 0;
  t.DecrementMonths = 0;
}

void BM_RateAmountScreenTable(benchmark::State& state) {
  EnterWeeklyLoan();
  for (auto _ : state) benchmark::DoNotOptimize(RateAmountGrid(13, {6, 11}));
}
BENCHMARK(BM_RateAmountScreenTable)->Unit(benchmark::kMillisecond);

void BM_RateTermScreenTable(benchmark::State& state) {
  EnterWeeklyLoan();
  for (auto _ : state) benchmark::DoNotOptimize(RateTermGrid(14, {7, 10}));
}
BENCHMARK(BM_RateTermScreenTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
