/*
 * Works out where chart ticks fall and how they are labelled. Money steps are computed in whole
 * cents, so tick values carry no rounding error, and a label takes its decimals from the chosen
 * step. The year and day functions stand apart from the money ones, and none of them keeps state
 * between calls.
 */
#include "chart/chart_ticks.h"

#include <algorithm>

#include "chart/chart_input.h"

namespace orv {

MoneyTicks MoneyTicksFor(std::int64_t maxCents, int most) {
  maxCents = std::max<std::int64_t>(maxCents, 1);
  most = std::max(most, 1);
  MoneyTicks ticks;
  static const int Factors[] = {1, 2, 5};
  for (std::int64_t power = 1;; power *= 10) {
    for (int f : Factors) {
      ticks.step = f * power;
      // The division rounds up: for 70,000 cents and at most 5 steps, 10,000 needs 7 and is passed
      // over, while 20,000 needs 4 and gives ticks from 0 to 80,000.
      if ((maxCents + ticks.step - 1) / ticks.step <= most) {
        std::int64_t last = (maxCents + ticks.step - 1) / ticks.step;
        for (std::int64_t k = 0; k <= last; ++k) ticks.values.push_back(k * ticks.step);
        return ticks;
      }
    }
  }
}

std::string MoneyTickText(std::int64_t cents, std::int64_t step) {
  const int decimals = step % 100 == 0 ? 0 : 2;
  return NumberText(Real48::FromInt(cents) / 100, decimals);
}

int YearStep(double yearWidth, double room) {
  static const int Steps[] = {1, 2, 5, 10, 20, 25, 50};
  for (int step : Steps)
    if (step * yearWidth >= room) return step;
  return 100;
}

int DayNumber(int year, int month, int day) {
  // Days from a March-based year, so the leap day comes last.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = y / 400;
  const int yoe = y - era * 400;
  // March counts as month 0 and January as 10, so 1 January gives 306.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 693901;  // 1900-01-01 is day 0
}

const char* ShortMonthName(int month) {
  static const char* const Names[] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return month >= 1 && month <= 12 ? Names[month] : "";
}

}  // namespace orv
