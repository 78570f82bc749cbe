#include "reports/schedule_print.h"

#include "print/printer_channel.h"
#include "print/schedule_report.h"
#include "reports/printer_prompts.h"
#include "reports/report_setup.h"
#include "shell/frame.h"
#include "shell/messages.h"

namespace orv {

bool RunScheduleReport() {
  PostMessage(Msg::ReportInProgress);
  BeginPrintJob();
  PrintScheduleCopies({.type = ReportType, .copies = ReportCopies, .title = ReportTitle});
  bool failed = PrintJobFailed();
  std::string trouble = EndPrintJob();
  RemoveWindow();
  if (failed) {
    ShowMessage(Msg::PrinterError);
    PrintCancelled = PrintCancelMark;
  } else if (!trouble.empty()) {
    ShowPrinterNotice(trouble);
    PrintCancelled = PrintCancelMark;
  }
  return PrintCancelled != PrintCancelMark;
}

}  // namespace orv
