// The year window of the schedule browser: the calendar year of the schedule picked in
// it, and check 10 that takes it from the window's field.
#pragma once

#include <cstdint>

namespace orv {

extern std::int32_t SelectedYear;  // 1 .. YearsInSchedule once accepted

constexpr int YearCheck = 10;
// Makes check 10 take the year; installed by the browser before its year form.
void InstallYearCheck();

}  // namespace orv
