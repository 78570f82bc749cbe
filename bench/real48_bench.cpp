// The amortization loop's arithmetic in Real48 and, for comparison, in plain double:
// 2600 weekly payments of a 50-year loan, each one interest step and one balance step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>
#include <string>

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

// The inputs are read from volatile values, so the compiler can neither fold the loop
// nor leave them unset (through DoNotOptimize on locals it read a stack slot never
// written, and timed arithmetic on garbage).
void BM_AmortizeDouble(benchmark::State& state) {
  volatile double rate_input = 8.0 / 100 / 52, payment_input = 156.73, extra_input = 0;
  const double rate = rate_input, payment = payment_input, extra = extra_input;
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

// Money texts of a schedule's rows (2 decimals): the integer path, and the exact decimal
// expansion it stands in for.
const Real48 kMoney[] = {1153.37_r, 708.33_r,      445.04_r,  99554.96_r,
                         0.01_r,    99999999.99_r, -1234.5_r, 0.125_r};

// The values are read through a volatile pointer: the compiler cannot fold them, and
// DoNotOptimize on the copies would have them read from unwritten stack slots.
void BM_ToFixedMoney(benchmark::State& state) {
  const Real48* volatile values = kMoney;
  std::string text;
  for (auto _ : state) {
    for (std::size_t i = 0; i < std::size(kMoney); ++i) {
      text.clear();
      values[i].AppendFixed(text, 2);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(kMoney)));
}
BENCHMARK(BM_ToFixedMoney);

void BM_ToFixedExactMoney(benchmark::State& state) {
  const Real48* volatile values = kMoney;
  for (auto _ : state) {
    for (std::size_t i = 0; i < std::size(kMoney); ++i) {
      std::string text = values[i].ToFixedExact(2);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(kMoney)));
}
BENCHMARK(BM_ToFixedExactMoney);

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
