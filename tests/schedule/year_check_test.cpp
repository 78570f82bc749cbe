// Check::SelectedYear, the year of the schedule browser's year window.
#include "schedule/year_check.h"

#include "loan/calendar_state.h"
#include "support/form_fixture.h"

namespace orv::test {
namespace {

// ExpectCheck runs each case's setup after its reset, so YearsInSchedule is 3 when the check runs.
// Accepting 3 must store it in SelectedYear yet leave the field's flag at 'N', not the usual 'Y'.
TEST_F(FormFixture, YearCheckTakesOnlyAYearOfTheSchedule) {
  InstallYearCheck();
  const CheckCase cases[] = {
      {"year 0 of the schedule", Check::SelectedYear, 2, 0, "0", Msg::YearBeyondSchedule, "",
       [] { YearsInSchedule = 3; }},
      {"last year of the schedule", Check::SelectedYear, 2, 0, "3", 0, "",
       [] { YearsInSchedule = 3; }, [] { return SelectedYear == 3; }, Outcome::Next, 'N'},
  };
  for (const CheckCase& c : cases) ExpectCheck(c);
}

}  // namespace
}  // namespace orv::test
