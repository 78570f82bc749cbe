#include "reports/schedule_print.h"

#include "print/schedule_report.h"
#include "reports/print_run.h"
#include "reports/report_setup.h"

namespace orv {

namespace {
void PrintCopies() {
  PrintScheduleCopies({.type = ReportType, .copies = ReportCopies, .title = ReportTitle});
}
}  // namespace

bool RunScheduleReport() {
  return RunPrintJob(PrintCopies);
}

}  // namespace orv
