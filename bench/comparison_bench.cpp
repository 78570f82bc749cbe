// The comparison tables at about 2,600 payments a cell: the 13 x 6 rates-against-amounts
// screen table, the 14 x 7 rates-against-lengths one (50 years less a month a column),
// and the wide reports, 2 blocks of 25 x 13 (rates) or 25 x 9 (lengths) cells, written to
// a sink that keeps nothing. Each pass starts a thousandth of a percent higher, so no pass
// reuses the factors of the one before.
#include <benchmark/benchmark.h>

#include "loan/comparison.h"
#include "print/comparison_reports.h"

namespace orv {
namespace {

LoanTermsRecord WeeklyLoan() {
  LoanTermsRecord t;
  t.LoanAmount = 100000;
  t.AnnualRate = *Real48::Parse("6.5");
  t.LoanYears = 50;
  t.PaymentsPerYear = 52;
  t.LoanIncrement = 5000;
  t.RateIncrement = *Real48::Parse("0.25");
  t.DecrementYears = 0;
  t.DecrementMonths = 1;
  return t;
}

void NextRate(LoanTermsRecord& t) {
  static const Real48 step = *Real48::Parse("0.001");
  t.AnnualRate += step;
}

void BM_RateAmountScreenTable(benchmark::State& state) {
  LoanTermsRecord t = WeeklyLoan();
  for (auto _ : state) {
    NextRate(t);
    benchmark::DoNotOptimize(RateAmountGrid(t, 13, {6, 11}));
  }
}
BENCHMARK(BM_RateAmountScreenTable)->Unit(benchmark::kMillisecond);

void BM_RateTermScreenTable(benchmark::State& state) {
  LoanTermsRecord t = WeeklyLoan();
  for (auto _ : state) {
    NextRate(t);
    benchmark::DoNotOptimize(RateTermGrid(t, 14, {7, 10}));
  }
}
BENCHMARK(BM_RateTermScreenTable)->Unit(benchmark::kMillisecond);

class DiscardingSink final : public ReportSink {
 public:
  void Write(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
  bool Stop() override { return false; }
};

void RunWideReport(benchmark::State& state, bool rates) {
  LoanTermsRecord t = WeeklyLoan();
  DiscardingSink sink;
  const ComparisonReportChoice choice = {.type = 2, .title = std::string(40, ' '), .date = ""};
  for (auto _ : state) {
    NextRate(t);
    benchmark::DoNotOptimize(rates ? RateReport(choice, t, sink) : TermReport(choice, t, sink));
  }
}

void BM_RateReportWide(benchmark::State& state) {
  RunWideReport(state, true);
}
BENCHMARK(BM_RateReportWide)->Unit(benchmark::kMillisecond);

void BM_TermReportWide(benchmark::State& state) {
  RunWideReport(state, false);
}
BENCHMARK(BM_TermReportWide)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
