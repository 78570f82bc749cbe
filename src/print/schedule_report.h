// The printed amortization report: a summary page and the schedule, one payment a line
// (type 1, "Generic narrow") or two payments a line in a left and a right column block
// (type 2 "Generic wide", type 3 "Special narrow" in condensed print). The writers read
// the schedule store payment by payment and hand the bytes to the printer channel; at
// their check points they stop when asked, set PrintCancelled and end the sheet.
#pragma once

#include <string>

namespace orv {

struct ScheduleReportChoice {
  int type = 1;       // 1, 2 or 3
  int copies = 1;     // 1 .. 9
  std::string title;  // 40 characters
};

// Calendar years of payments on a page (per column block in the two-up layouts).
int YearsPerPage(int paymentsPerYear);

void PrintSummaryPage(int type, const std::string& title);
void PrintNarrowSchedule();
// Types 2 and 3. Each page's left block holds YearsPerPage calendar years and its right
// block the next as many; the j-th years of the two blocks share lines, payment beside
// payment. The first year is set at the end of its place, so a short first year leaves
// its first lines with right halves only.
void PrintTwoUpSchedule(int type);

// The whole report, copy after copy (each the summary page, then the schedule), until
// it is done or PrintCancelled becomes 99.
void PrintScheduleCopies(const ScheduleReportChoice& choice);

}  // namespace orv
