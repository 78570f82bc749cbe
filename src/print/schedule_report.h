// The printed amortization report: a summary page and the schedule, one payment a line
// (type 1, "Generic narrow") or two payments a line in a left and a right column block
// (type 2 "Generic wide", type 3 "Special narrow" in condensed print). The writers read
// the schedule payment by payment (the program's from its schedule store, a command's
// from its computed rows) and hand the bytes to the printer channel; at their check
// points they stop when asked, set PrintCancelled and end the sheet.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "chart/chart_input.h"
#include "loan/calendar.h"
#include "loan/loan_terms.h"
#include "loan/real48.h"
#include "loan/schedule_engine.h"
#include "loan/schedule_entry.h"

namespace orv {

struct ScheduleReportChoice {
  int type = 1;       // 1, 2 or 3
  int copies = 1;     // 1 .. 9
  std::string title;  // 40 characters
};

// The schedule a report prints: its terms (NumberOfPayments the payments scheduled), its
// results, its calendar years and each payment.
struct ReportedSchedule {
  LoanTermsRecord terms;
  Real48 TotalInterest;
  std::int16_t FirstPayFullYear = 0;
  std::uint8_t LastPayMonth = 0, LastPayDay = 0;
  std::int16_t LastPayFullYear = 0;
  std::array<std::int16_t, MaxScheduleYears + 1> YearStartPayment{};
  std::uint8_t YearsInSchedule = 0;
  std::int16_t FirstYearChange = 0;
  std::function<ScheduleEntry(int k)> Entry;  // payment k, 1 .. NumberOfPayments
};
// The program's schedule: its loan state, read back from its schedule store.
ReportedSchedule ProgramReportedSchedule();
// The chart input of the same: LoanTerms and the first NumberOfPayments payments of the
// schedule store, as the report reads them after a schedule was built.
ChartInput ChartInputOfStore();
// A computed schedule of prepared terms; `schedule` must outlive the result.
ReportedSchedule ReportedScheduleOf(const LoanTermsRecord& terms, const Schedule& schedule);

// Calendar years of payments on a page (per column block in the two-up layouts).
int YearsPerPage(int paymentsPerYear);

// Each writer prints the program's schedule, or the one given.
void PrintSummaryPage(int type, const std::string& title);
void PrintSummaryPage(int type, const std::string& title, const ReportedSchedule& schedule);
void PrintNarrowSchedule();
void PrintNarrowSchedule(const ReportedSchedule& schedule);
// Types 2 and 3. Each page's left block holds YearsPerPage calendar years and its right
// block the next as many; the j-th years of the two blocks share lines, payment beside
// payment. The first year is set at the end of its place, so a short first year leaves
// its first lines with right halves only.
void PrintTwoUpSchedule(int type);
void PrintTwoUpSchedule(int type, const ReportedSchedule& schedule);

// The whole report, copy after copy (each the summary page, then the schedule), until
// it is done or PrintCancelled becomes 99.
void PrintScheduleCopies(const ScheduleReportChoice& choice);
void PrintScheduleCopies(const ScheduleReportChoice& choice, const ReportedSchedule& schedule);

}  // namespace orv
