// The typical mortgage schedule (menu letter T): the entry form, the schedule, the
// amortization summary and the schedule browser.
#pragma once

namespace orv {

void TypicalSchedule();

}  // namespace orv
