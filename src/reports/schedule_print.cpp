#include "reports/schedule_print.h"

#include "chart/chart_input.h"
#include "print/printer_channel.h"
#include "print/schedule_report.h"
#include "reports/print_run.h"
#include "reports/report_setup.h"

namespace orv {

namespace {
// The copies, then the charts of the schedule for a destination that draws them (a PDF
// with ORVANTIS_CHART=1), unless the user stopped the report.
void PrintCopies() {
  PrintScheduleCopies({.type = ReportType, .copies = ReportCopies, .title = ReportTitle});
  if (PrintCancelled != PrintCancelMark && Printer().TakesCharts())
    Printer().AddCharts(ChartInputOfStore());
}
}  // namespace

bool RunScheduleReport() {
  return RunPrintJob(PrintCopies);
}

}  // namespace orv
