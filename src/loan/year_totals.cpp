/*
 * Sums payments into calendar years in one pass, adding each payment to the year opened last.
 */
#include "loan/year_totals.h"

namespace orv {

std::vector<YearTotal> YearTotalsOf(std::span<const ScheduleEntry> payments) {
  std::vector<YearTotal> years;
  for (const ScheduleEntry& e : payments) {
    // Only a later year opens an entry: years 124, 124, 125 give two.
    if (years.empty() || e.Year > years.back().year) {
      YearTotal next;
      next.year = e.Year;
      years.push_back(next);
    }
    YearTotal& t = years.back();
    t.interest = t.interest + e.Interest;
    t.principal = t.principal + e.Principal;
    t.additional = t.additional + e.Additional;
    ++t.payments;
    t.balance = e.Balance;
  }
  return years;
}

}  // namespace orv
