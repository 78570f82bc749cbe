// Printer bytes to PDF at the size of the largest report: the wide (type 2) report of the
// 2,600 weekly payments of a 50-year loan, summary page included. Laying out the pages and
// the whole PDF document are timed apart. Goal: under 50 ms for the document.
#include <benchmark/benchmark.h>

#include <string>

#include "largest_loan.h"
#include "loan/schedule_engine.h"
#include "print/pdf_document.h"
#include "print/printed_pages.h"
#include "print/printer_channel.h"
#include "print/printer_codes.h"
#include "print/schedule_report.h"

namespace orv {
namespace {

// The bytes the wide report of the largest schedule sends to the printer.
std::string WideReportOfTheLargestSchedule() {
  const LoanTermsRecord terms = LargestLoanTerms();
  const Schedule schedule = Amortize(terms, PlanOf(terms));
  PrinterCodes = CodesOfRecord(DefaultPrinterCodeRecord());
  MemoryPrinter printer;
  ScopedPrinter scoped(printer);
  BeginPrintJob();
  PrintScheduleCopies({.type = 2, .copies = 1, .title = std::string(40, ' ')},
                      ReportedScheduleOf(terms, schedule));
  EndPrintJob();
  return printer.bytes;
}

void LayOutWideReport(benchmark::State& state) {
  const std::string stream = WideReportOfTheLargestSchedule();
  for (auto _ : state) benchmark::DoNotOptimize(LayOutPages(stream));
  state.counters["pages"] = static_cast<double>(LayOutPages(stream).pages.size());
  state.counters["bytes in"] = static_cast<double>(stream.size());
}
BENCHMARK(LayOutWideReport)->Unit(benchmark::kMillisecond);

void PdfOfWideReport(benchmark::State& state) {
  const std::string stream = WideReportOfTheLargestSchedule();
  std::size_t size = 0;
  for (auto _ : state) size = PdfOfStream(stream, Paper::Letter).size();
  state.counters["bytes out"] = static_cast<double>(size);
}
BENCHMARK(PdfOfWideReport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
