// Tick values a reader trusts: money at round steps of 1, 2 or 5 times a power of ten,
// written as the program's number text, and calendar years (or months, for a schedule
// shorter than two years) at a step that leaves room between their labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

// Money ticks from 0 in whole cents: the smallest 1-2-5 step that reaches `maxCents`
// with at most `most` steps; the last tick is at or above maxCents.
struct MoneyTicks {
  std::int64_t step = 1;
  std::vector<std::int64_t> values;
};
MoneyTicks MoneyTicksFor(std::int64_t maxCents, int most);

// "250,000" for whole money, "0.50" when the step has cents.
std::string MoneyTickText(std::int64_t cents, std::int64_t step);

// The smallest year step of 1, 2, 5, 10, 20, 25 or 50 whose ticks lie at least `room`
// apart when one year is `yearWidth` long.
int YearStep(double yearWidth, double room);

// Days since 1900-01-01 (four-digit year), for placing dates on a line.
int DayNumber(int year, int month, int day);

// The title-case month name, "Jan" for 1.
const char* ShortMonthName(int month);

}  // namespace orv
