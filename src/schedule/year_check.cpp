#include "schedule/year_check.h"

#include "forms/field_checks.h"
#include "loan/calendar_state.h"
#include "loan/messages.h"

namespace orv {

std::int32_t SelectedYear = 0;

namespace {
// A year outside the schedule is refused; an accepted one leaves the field's flag as it
// was, since the year window is a form of one field.
void SelectedYearCheck() {
  SelectedYear = ParseFieldInteger();
  if (SelectedYear < 1 || SelectedYear > YearsInSchedule) Refuse(Msg::YearBeyondSchedule);
}
}  // namespace

void InstallYearCheck() {
  InstallCheck(Check::SelectedYear, SelectedYearCheck);
}

}  // namespace orv
