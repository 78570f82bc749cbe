// The rate search of the mortgage part analysis: bisection with one compound factor per
// trial, then the refinement passes, in Real48 arithmetic; and the length-of-loan count
// on an entry that takes some 40 million periods one by one.
#include <benchmark/benchmark.h>

#include "loan/analysis.h"

namespace orv {
namespace {

LoanTermsRecord Loan(int years, int perYear, const char* amount, const char* rateOrPayment,
                     bool rate) {
  LoanTermsRecord t;
  t.LoanAmount = *Real48::Parse(amount);
  t.LoanYears = static_cast<std::int16_t>(years);
  t.PaymentsPerYear = static_cast<std::uint8_t>(perYear);
  (rate ? t.AnnualRate : t.PIPayment) = *Real48::Parse(rateOrPayment);
  return t;
}

// The payment of a loan at a rate, then the rate search from that payment.
void BM_SolveAnnualRate(benchmark::State& state) {
  const int payments = static_cast<int>(state.range(0));
  const int perYear = payments == 360 ? 12 : 52;
  LoanTermsRecord atRate = Loan(payments / perYear, perYear, "100000", "8.125", true);
  SolvePIPaymentOf(atRate);
  LoanTermsRecord t;
  for (auto _ : state) {
    t = Loan(payments / perYear, perYear, "100000", "0", false);
    t.PIPayment = atRate.PIPayment;
    benchmark::DoNotOptimize(SolveAnnualRateOf(t));
    benchmark::DoNotOptimize(t.AnnualRate);
  }
  state.counters["payments"] = t.NumberOfPayments;
}
BENCHMARK(BM_SolveAnnualRate)->Arg(360)->Arg(2600)->Unit(benchmark::kMicrosecond);

// Among the slowest entries: at a low rate on a large loan the refinement creeps towards
// the payment a little each pass and runs all its 101 passes over 2,600 periods.
void BM_SolveAnnualRateSlowest(benchmark::State& state) {
  for (auto _ : state) {
    LoanTermsRecord t = Loan(50, 52, "26691670.66", "10728.43", false);
    benchmark::DoNotOptimize(SolveAnnualRateOf(t));
    benchmark::DoNotOptimize(t.AnnualRate);
  }
}
BENCHMARK(BM_SolveAnnualRateSlowest)->Unit(benchmark::kMicrosecond);

void BM_LongestLengthCount(benchmark::State& state) {
  for (auto _ : state) {
    LoanTermsRecord t = Loan(0, 52, "99999999.99", "0.001", true);
    t.PIPayment = *Real48::Parse("19.24");
    benchmark::DoNotOptimize(SolveLoanLengthOf(t));
    benchmark::DoNotOptimize(t.NumberOfPayments);
  }
}
BENCHMARK(BM_LongestLengthCount)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
