/*
 * Writes a date as four separate items at fixed offsets, leaving the cell at col + 7 untouched.
 */
#include "schedule/date_items.h"

#include <cstdio>
#include <string>

#include "kit/screen.h"
#include "loan/calendar.h"

namespace orv {

namespace {
// The width is a minimum: 5 in two places becomes a blank and 5, and a longer number is not cut.
std::string RightAligned(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}
}  // namespace

void WriteDateItems(int row, int col, int month, int day, int fullYear, std::uint8_t attr) {
  kit::WriteAt(row, col, MonthNames[month], attr);
  kit::WriteAt(row, col + 4, RightAligned(day, 2), attr);
  kit::WriteAt(row, col + 6, ",", attr);
  kit::WriteAt(row, col + 8, RightAligned(fullYear, 4), attr);
}

}  // namespace orv
