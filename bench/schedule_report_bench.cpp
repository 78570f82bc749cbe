// The whole amortization report of the largest schedule (2600 weekly payments over 50
// years), summary page included, written into memory: the narrow layout and the wide
// two-up layout. Number text dominates the time.
#include <benchmark/benchmark.h>

#include "largest_loan.h"
#include "loan/schedule_engine.h"
#include "print/printer_channel.h"
#include "print/printer_codes.h"
#include "print/schedule_report.h"

namespace orv {
namespace {

void RunReport(benchmark::State& state, int type) {
  const LoanTermsRecord terms = LargestLoanTerms();
  const Schedule schedule = Amortize(terms, PlanOf(terms));
  const ReportedSchedule reported = ReportedScheduleOf(terms, schedule);
  PrinterCodes = CodesOfRecord(DefaultPrinterCodeRecord());
  const ScheduleReportChoice choice{.type = type, .copies = 1, .title = std::string(40, ' ')};
  std::size_t bytes = 0;
  for (auto _ : state) {
    MemoryPrinter printer;
    printer.bytes.reserve(1 << 20);
    ScopedPrinter use(printer);
    PrintCancelled = 0;
    BeginPrintJob();
    PrintScheduleCopies(choice, reported);
    bytes = printer.bytes.size();
    benchmark::DoNotOptimize(printer.bytes.data());
  }
  state.counters["payments"] = schedule.NumberOfPayments;
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ScheduleReportNarrow(benchmark::State& state) {
  RunReport(state, 1);
}
BENCHMARK(BM_ScheduleReportNarrow)->Unit(benchmark::kMillisecond);

void BM_ScheduleReportWide(benchmark::State& state) {
  RunReport(state, 2);
}
BENCHMARK(BM_ScheduleReportWide)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
