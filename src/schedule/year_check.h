// The year window of the schedule browser: the calendar year of the schedule picked in
// it, and the check (Check::SelectedYear) that takes it from the window's field.
#pragma once

#include <cstdint>

namespace orv {

extern std::int32_t SelectedYear;  // 1 .. YearsInSchedule once accepted

// Makes Check::SelectedYear take the year; installed by the browser before its year form.
void InstallYearCheck();

}  // namespace orv
