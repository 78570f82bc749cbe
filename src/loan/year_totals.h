// The sums of each calendar year of a schedule: interest, principal and additional
// payment added payment by payment in Real48, the way the printed report's year total
// lines add them, so a chart or a table of years shows the report's own figures; and the
// balance each year ends with.
#pragma once

#include <span>
#include <vector>

#include "loan/real48.h"
#include "loan/schedule_entry.h"

namespace orv {

struct YearTotal {
  int year = 0;  // years since 1900
  Real48 interest, principal, additional;
  int payments = 0;
  Real48 balance;  // after the year's last payment
};

// One entry for each calendar year the payments fall in, in order; a year is closed when
// a payment of a later year comes, as the report closes its year groups.
std::vector<YearTotal> YearTotalsOf(std::span<const ScheduleEntry> payments);

}  // namespace orv
