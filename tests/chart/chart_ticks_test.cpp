// Tick values and their texts: 1-2-5 money steps in cents, year steps, day numbers.
#include "chart/chart_ticks.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ChartTicksTest, MoneyStepsAreOneTwoOrFiveTimesAPowerOfTenAndReachTheTop) {
  struct Case {
    std::int64_t maxCents;
    int most;
    std::int64_t step, last;
  } const cases[] = {
      {10000000, 10, 1000000, 10000000},               // 100,000.00 in ten steps of 10,000
      {10000000, 6, 2000000, 10000000},                // ... in five of 20,000
      {10000000, 3, 5000000, 10000000},                // ... in two of 50,000
      {1053000, 11, 100000, 1100000},                  // a year's 10,530 ends at 11,000
      {999999999999, 8, 200000000000, 1000000000000},  // the largest loan
      {1, 5, 1, 1},                                    // one cent
      {7, 5, 2, 8},
      {0, 5, 1, 1},  // nothing to show still has a scale
  };
  for (const Case& c : cases) {
    MoneyTicks ticks = MoneyTicksFor(c.maxCents, c.most);
    EXPECT_EQ(ticks.step, c.step) << c.maxCents << " in " << c.most;
    EXPECT_EQ(ticks.values.back(), c.last) << c.maxCents << " in " << c.most;
    EXPECT_EQ(ticks.values.front(), 0);
    EXPECT_LE(static_cast<int>(ticks.values.size()) - 1, c.most);
  }
}

TEST(ChartTicksTest, MoneyTickTextIsTheProgramsGroupedNumberText) {
  struct Case {
    std::int64_t cents, step;
    const char* text;
  } const cases[] = {
      {0, 1000000, "0"},
      {10000000, 1000000, "100,000"},
      {1000000000000, 200000000000, "10,000,000,000"},
      {50, 10, "0.50"},
      {250000, 50, "2,500.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(MoneyTickText(c.cents, c.step), c.text) << c.cents;
}

TEST(ChartTicksTest, YearStepLeavesTheRoomAsked) {
  EXPECT_EQ(YearStep(40, 30), 1);
  EXPECT_EQ(YearStep(20, 30), 2);
  EXPECT_EQ(YearStep(14, 30), 5);
  EXPECT_EQ(YearStep(1, 30), 50);
}

TEST(ChartTicksTest, DayNumbersCountCalendarDays) {
  EXPECT_EQ(DayNumber(1900, 1, 1), 0);
  EXPECT_EQ(DayNumber(1989, 1, 1), 32507);
  EXPECT_EQ(DayNumber(2049, 12, 31), 54786);
  EXPECT_EQ(DayNumber(2000, 3, 1) - DayNumber(2000, 2, 28), 2);  // a leap day between
}

}  // namespace
}  // namespace orv
