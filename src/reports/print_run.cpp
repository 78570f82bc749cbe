/*
 * Wraps a copy routine in one print job, shows its outcome and turns any stop or failure into
 * PrintCancelled.
 */
#include "reports/print_run.h"

#include <string>

#include "print/printer_channel.h"
#include "reports/printer_prompts.h"
#include "shell/frame.h"
#include "shell/messages.h"

namespace orv {

bool RunPrintJob(void (*printCopies)()) {
  PostMessage(Msg::ReportInProgress);
  BeginPrintJob();
  printCopies();
  // Read before EndPrintJob, so it covers the writing of the copies; trouble found while ending
  // the job comes back as text.
  const bool failed = PrintJobFailed();
  const std::string trouble = EndPrintJob();
  RemoveWindow();
  if (PrintJobStopped()) {
    PrintCancelled = PrintCancelMark;  // stopped with Esc while the printer took nothing
  } else if (failed) {
    ShowMessage(Msg::PrinterError);
    PrintCancelled = PrintCancelMark;
  } else if (!trouble.empty()) {
    ShowTextMessage(trouble);
    PrintCancelled = PrintCancelMark;
  } else if (PrintCancelled != PrintCancelMark) {
    // Shown only after a complete report, and only if there is something to say.
    if (std::string where = Printer().Delivered(); !where.empty()) ShowTextNotice(where);
  }
  return PrintCancelled != PrintCancelMark;
}

}  // namespace orv
