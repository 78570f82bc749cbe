// The charts of the largest schedule (2,600 weekly payments) in the process: the chart
// model, and the model painted as SVG and as PNG at the default size, and the page of
// charts a PDF report gains. The whole-process goals (under 20 ms for SVG, 40 ms for PNG,
// a PDF report with its charts at most 1.2 times the report) are in whole_process.sh.
#include <benchmark/benchmark.h>

#include <string>

#include "chart/chart_cairo.h"
#include "chart/chart_input.h"
#include "chart/chart_model.h"
#include "largest_loan.h"
#include "print/pdf_document.h"

namespace orv {
namespace {

ChartInput LargestChartInput() {
  const LoanTermsRecord terms = LargestLoanTerms();
  return ChartInputOf(terms, Amortize(terms, PlanOf(terms)).rows);
}

void ChartModelOfTheLargestSchedule(benchmark::State& state) {
  const ChartInput input = LargestChartInput();
  const auto kind = static_cast<ChartKind>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(BuildChart(input, kind, 900, 540));
}
BENCHMARK(ChartModelOfTheLargestSchedule)
    ->Arg(static_cast<int>(ChartKind::Balance))
    ->Arg(static_cast<int>(ChartKind::Years))
    ->Unit(benchmark::kMicrosecond);

void PaintedChartOfTheLargestSchedule(benchmark::State& state) {
  const ChartModel model = BuildChart(LargestChartInput(), ChartKind::Balance, 900, 540);
  const auto format = static_cast<ChartFormat>(state.range(0));
  std::size_t size = 0;
  for (auto _ : state) size = PaintChart(model, format).size();
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(PaintedChartOfTheLargestSchedule)
    ->Arg(static_cast<int>(ChartFormat::Svg))
    ->Arg(static_cast<int>(ChartFormat::Png))
    ->Unit(benchmark::kMillisecond);

// A one-page document with and without the page of charts.
void PdfChartPageOfTheLargestSchedule(benchmark::State& state) {
  const ChartInput input = LargestChartInput();
  const bool charts = state.range(0) != 0;
  std::size_t size = 0;
  for (auto _ : state)
    size = PdfOfStream("x\r\n\f", Paper::Letter, charts ? &input : nullptr).size();
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(PdfChartPageOfTheLargestSchedule)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
