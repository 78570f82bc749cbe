// Printing from the amortization summary, shared by the functions that show it.
#include "kit/screen.h"
#include "print/printer_channel.h"
#include "reports/report_setup.h"
#include "reports/schedule_print.h"
#include "schedule/summary_screen.h"

namespace orv {

bool PrintFromSummary() {
  ReportSetup();
  if (PrintCancelled == PrintCancelMark) return false;
  kit::ClearWindow();
  ShowSummary();
  return RunScheduleReport();
}

}  // namespace orv
