// The typical mortgage schedule (menu letter T): the entry form, the schedule, the
// amortization summary and the schedule browser.
#pragma once

namespace orv {

void TypicalSchedule();
// Defines the form's ten fields, blank, with fields 1 to 8 still to be entered.
void DefineTypicalForm();

}  // namespace orv
