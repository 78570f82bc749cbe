// The report form "REPORT INFORMATION" that every printing flow runs before it prints:
// the report type, the number of copies and a title, then the printer check. Its answers
// stay here for the report run.
#pragma once

#include <cstdint>
#include <string>

namespace orv {

extern std::int32_t ReportType;    // 1 generic narrow, 2 generic wide, 3 special narrow
extern std::int32_t ReportCopies;  // 1 .. 9
extern std::string ReportTitle;    // 40 characters, trailing blanks included

// Where the additional payment function keeps a report title: the form offers the kept
// title and hands the entered one back to be stored. Used while MenuLetter is "A".
struct ReportTitleKeeper {
  std::string (*kept)() = nullptr;
  void (*store)(const std::string& title) = nullptr;
};
extern ReportTitleKeeper PaymentFileTitle;

// Runs the form and the printer check. Afterwards PrintCancelled is 99 (nothing to
// print) or the answers are set and the printer reported ready.
void ReportSetup();
// Installs the checks of the type and copies fields (ReportSetup does it itself).
void InstallReportChecks();

}  // namespace orv
