// The amortization loop's arithmetic in Real48 and, for comparison, in plain double:
// 2600 weekly payments of a 50-year loan, each one interest step and one balance step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "loan/number_text.h"
#include "loan/real48.h"

namespace orv {
namespace {

constexpr int kPayments = 2600;

void BM_AmortizeReal48(benchmark::State& state) {
  const Real48 rate = 8_r / 100 / 52;
  const Real48 payment = 156.73_r;
  const Real48 extra;  // no additional payment
  for (auto _ : state) {
    Real48 balance = 100000;
    Real48 interest;
    for (int i = 0; i < kPayments; ++i) {
      interest = RoundCents(balance * rate);
      balance = ((balance - payment) + interest) - extra;
    }
    benchmark::DoNotOptimize(balance);
    benchmark::DoNotOptimize(interest);
  }
  state.SetItemsProcessed(state.iterations() * kPayments);
}
BENCHMARK(BM_AmortizeReal48)->Unit(benchmark::kMicrosecond);

double RoundCentsDouble(double x) {
  return std::trunc((x + 0.0051) * 100) / 100;
}

void BM_AmortizeDouble(benchmark::State& state) {
  double rate = 8.0 / 100 / 52;
  double payment = 156.73;
  double extra = 0;
  benchmark::DoNotOptimize(rate);
  benchmark::DoNotOptimize(payment);
  benchmark::DoNotOptimize(extra);
  for (auto _ : state) {
    double balance = 100000;
    double interest = 0;
    for (int i = 0; i < kPayments; ++i) {
      interest = RoundCentsDouble(balance * rate);
      balance = ((balance - payment) + interest) - extra;
    }
    benchmark::DoNotOptimize(balance);
    benchmark::DoNotOptimize(interest);
  }
  state.SetItemsProcessed(state.iterations() * kPayments);
}
BENCHMARK(BM_AmortizeDouble)->Unit(benchmark::kMicrosecond);

// One screen row of a schedule: four amounts formatted for display.
void BM_FormatReal(benchmark::State& state) {
  const Real48 values[] = {1153.37_r, 708.33_r, 445.04_r, 99554.96_r};
  for (auto _ : state) {
    for (const Real48& v : values) benchmark::DoNotOptimize(FormatReal(v, 14, 2, ' '));
  }
}
BENCHMARK(BM_FormatReal);

}  // namespace
}  // namespace orv
