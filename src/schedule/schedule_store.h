// AMORTMST.FIL, the schedule store: opened (or created with 2652 zeroed records) at
// start-up and kept open until Exit. The engine writes each payment through it and the
// viewer and the reports read them back.
#pragma once

namespace orv {

void OpenScheduleStore();
void CloseScheduleStore();

}  // namespace orv
