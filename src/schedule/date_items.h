// A payment date as the schedule screens show it: the month name, the day right-aligned
// in two places, a comma and the four-digit year, each item at its own column
// (month at col, day at col + 4, comma at col + 6, year at col + 8).
#pragma once

#include <cstdint>

namespace orv {

void WriteDateItems(int row, int col, int month, int day, int fullYear, std::uint8_t attr);

}  // namespace orv
