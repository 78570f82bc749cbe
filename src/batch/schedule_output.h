// The schedule just built, written for people or programs: a readable summary and table,
// CSV rows, or one JSON object. Reads the engine's results and the schedule store.
#pragma once

#include <ostream>

namespace orv {

enum class ScheduleFormat { Text, Csv, Json };

void WriteSchedule(std::ostream& out, ScheduleFormat format);

}  // namespace orv
