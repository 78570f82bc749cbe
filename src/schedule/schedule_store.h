// AMORTMST.FIL, the schedule store: opened (or created with 2652 zeroed records) at
// start-up and kept open until Exit. The engine writes each payment through it and the
// viewer and the reports read them back. The store is locked for the whole run: two
// programs in one directory would show and print each other's schedules.
#pragma once

namespace orv {

// Locks an existing store before anything else happens; false when another ORVANTIS
// holds it (a missing store is locked once it is created).
bool LockScheduleStore();
// The line that refuses a second start in the same directory.
constexpr const char* AlreadyRunningText = "ORVANTIS is already running in this directory";
void OpenScheduleStore();
void CloseScheduleStore();

}  // namespace orv
