/*
 * Prints the rate and term comparisons through one shared path: the report form first, then a
 * print job that calls the chosen report once per copy. PrintCancelled carries a stop from either
 * step.
 */
#include "reports/comparison_print.h"

#include "print/comparison_reports.h"
#include "print/printer_channel.h"
#include "print/report_text.h"
#include "reports/print_run.h"
#include "reports/report_setup.h"

namespace orv {

namespace {

using ComparisonReport = bool (*)(const ComparisonReportChoice&, ReportSink&);

// Each copy is one call of the report; a copy that is stopped ends the run.
void PrintCopies(ComparisonReport report) {
  const ComparisonReportChoice choice = {
      .type = ReportType, .title = ReportTitle, .date = ReportDate()};
  ChannelSink sink;
  for (int copy = 1; copy <= ReportCopies; ++copy) {
    if (PrintCancelled == PrintCancelMark) return;
    // A false result sets the mark, and the test at the top of the next pass then ends the run.
    if (!report(choice, sink)) PrintCancelled = PrintCancelMark;
  }
}

void PrintRateCopies() {
  PrintCopies(RateReport);
}
void PrintTermCopies() {
  PrintCopies(TermReport);
}

// When the form was left, no print job is begun.
bool PrintComparison(void (*printCopies)()) {
  ReportSetup();
  if (PrintCancelled == PrintCancelMark) return false;
  return RunPrintJob(printCopies);
}

}  // namespace

bool PrintRateComparison() {
  return PrintComparison(PrintRateCopies);
}

bool PrintTermComparison() {
  return PrintComparison(PrintTermCopies);
}

}  // namespace orv
