// The payment calendar: the date walk for every frequency, its year bookkeeping, and the
// weekday formula against the real Gregorian calendar.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "loan/calendar_state.h"
#include "loan/loan_state.h"
#include "loan/schedule_state.h"

namespace orv {
namespace {

// Walks `count` payments from mm/dd/yy (years since 1900) and gives each date as
// "MON D YY", the way the worked examples write them.
std::vector<std::string> Walk(int perYear, int month, int day, int year, int count) {
  ResetLoanState();
  LoanTerms.PaymentsPerYear = static_cast<std::uint8_t>(perYear);
  LoanTerms.FirstPayMonth = static_cast<std::uint8_t>(month);
  LoanTerms.FirstPayDay = static_cast<std::uint8_t>(day);
  LoanTerms.FirstPayYear = static_cast<std::uint8_t>(year);
  StartPaymentDates();
  std::vector<std::string> dates;
  for (int k = 1; k <= count; ++k) {
    NextPaymentDate(k);
    int yy = TwoDigitYear(PaymentCalendar.StepYear);
    dates.push_back(std::string(MonthNames[PaymentCalendar.StepMonth]) + " " +
                    std::to_string(ShownDay()) + " " + (yy < 10 ? "0" : "") + std::to_string(yy));
  }
  return dates;
}

struct WalkCase {
  int perYear, month, day, year;
  std::vector<std::string> dates;
};

TEST(PaymentCalendar, DatesPaymentsForEveryFrequency) {
  const std::vector<WalkCase> cases = {
      {12, 1, 15, 88, {"JAN 15 88", "FEB 15 88", "MAR 15 88", "APR 15 88"}},
      {4, 1, 15, 88, {"JAN 15 88", "APR 15 88", "JUL 15 88", "OCT 15 88"}},
      {24, 1, 15, 88, {"JAN 15 88", "FEB 1 88", "FEB 15 88", "MAR 1 88"}},
      {24, 1, 10, 88, {"JAN 10 88", "JAN 24 88", "FEB 10 88", "FEB 24 88"}},
      {26, 1, 15, 88, {"JAN 15 88", "JAN 29 88", "FEB 12 88", "FEB 26 88"}},
      {52, 1, 15, 88, {"JAN 15 88", "JAN 22 88", "JAN 29 88", "FEB 5 88"}},
      {12, 12, 15, 88, {"DEC 15 88", "JAN 15 89", "FEB 15 89", "MAR 15 89"}},
      {1, 1, 15, 88, {"JAN 15 88", "JAN 15 89", "JAN 15 90", "JAN 15 91"}},
      {2, 1, 15, 88, {"JAN 15 88", "JUL 15 88", "JAN 15 89", "JUL 15 89"}},
      {3, 1, 15, 88, {"JAN 15 88", "MAY 15 88", "SEP 15 88", "JAN 15 89"}},
      {6, 1, 15, 88, {"JAN 15 88", "MAR 15 88", "MAY 15 88", "JUL 15 88"}},
      // Semi-monthly on the 30th: days 16 and 30, February shown as its last day.
      {24, 1, 30, 88, {"JAN 30 88", "FEB 16 88", "FEB 29 88", "MAR 16 88", "MAR 30 88"}},
      {24, 1, 30, 89, {"JAN 30 89", "FEB 16 89", "FEB 28 89", "MAR 16 89"}},
      // Monthly from the 31st: the day is clamped for showing only.
      {12, 1, 31, 89, {"JAN 31 89", "FEB 28 89", "MAR 31 89", "APR 30 89", "MAY 31 89"}},
      // Biweekly and weekly over month ends of a leap and a common February.
      {26, 12, 24, 88, {"DEC 24 88", "JAN 7 89", "JAN 21 89"}},
      {26, 2, 26, 88, {"FEB 26 88", "MAR 11 88"}},
      {26, 2, 26, 89, {"FEB 26 89", "MAR 12 89"}},
      {52, 12, 31, 99, {"DEC 31 99", "JAN 7 00", "JAN 14 00"}},
      // Years since 1900 past 99: the century window's 2000s, leap year 2000 and 2048.
      {12, 1, 29, 100, {"JAN 29 00", "FEB 29 00", "MAR 29 00"}},
      {12, 12, 31, 147, {"DEC 31 47", "JAN 31 48", "FEB 29 48", "MAR 31 48"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Walk(c.perYear, c.month, c.day, c.year, static_cast<int>(c.dates.size())), c.dates)
        << c.perYear << " a year from " << c.month << "/" << c.day << "/" << c.year;
  }
}

TEST(PaymentCalendar, UnknownFrequencyLeavesTheDate) {
  EXPECT_EQ(Walk(5, 3, 9, 90, 3), (std::vector<std::string>{"MAR 9 90", "MAR 9 90", "MAR 9 90"}));
}

TEST(PaymentCalendar, YearChangeIsBookedAtThePaymentThatEntersTheYear) {
  Walk(12, 12, 15, 88, 14);
  EXPECT_EQ(FirstYearChange, 2);
  EXPECT_EQ(YearsInSchedule, 3);
  EXPECT_EQ(YearStartPayment[1], 1);
  EXPECT_EQ(YearStartPayment[2], 2);
  EXPECT_EQ(YearStartPayment[3], 14);

  Walk(26, 12, 24, 88, 2);
  EXPECT_EQ(FirstYearChange, 2);
  EXPECT_EQ(YearStartPayment[2], 2);

  Walk(12, 1, 15, 88, 12);
  EXPECT_EQ(FirstYearChange, 0);
  EXPECT_EQ(YearsInSchedule, 1);
}

TEST(PaymentCalendar, AnnualPaymentsStartAYearEach) {
  Walk(1, 6, 1, 60, 50);
  EXPECT_EQ(YearsInSchedule, 50);
  for (int y = 1; y <= 50; ++y) EXPECT_EQ(YearStartPayment[y], y) << "year " << y;
}

// Weekly and biweekly walks step whole days, so over 50 years they must land on the
// calendar's own dates; weekly from late December they touch 51 calendar years.
TEST(PaymentCalendar, WeeklyAndBiweeklyWalksFollowTheCalendar) {
  using namespace std::chrono;
  struct Case {
    int perYear, stepDays, count;
  };
  for (const Case& c : {Case{52, 7, 2600}, Case{26, 14, 1300}}) {
    Walk(c.perYear, 12, 31, 88, 0);  // sets the terms and starts the walk
    const sys_days first = sys_days(1988y / December / 31);
    for (int k = 1; k <= c.count; ++k) {
      NextPaymentDate(k);
      year_month_day expected(first + days(c.stepDays * (k - 1)));
      ASSERT_EQ(PaymentCalendar.StepMonth, static_cast<unsigned>(expected.month())) << k;
      ASSERT_EQ(ShownDay(), static_cast<int>(static_cast<unsigned>(expected.day()))) << k;
      ASSERT_EQ(1900 + PaymentCalendar.StepYear, static_cast<int>(expected.year())) << k;
    }
    EXPECT_EQ(YearsInSchedule, 51) << c.perYear;
    EXPECT_EQ(YearStartPayment[2], 2) << c.perYear;
  }
}

TEST(PaymentCalendar, SemiMonthlyDaysComeFromTheFirstPaymentDay) {
  Walk(24, 3, 15, 90, 2);
  EXPECT_EQ(PaymentCalendar.HalfMonthFirstDay, 1);
  EXPECT_EQ(PaymentCalendar.HalfMonthSecondDay, 15);
  Walk(24, 3, 14, 90, 2);
  EXPECT_EQ(PaymentCalendar.HalfMonthFirstDay, 14);
  EXPECT_EQ(PaymentCalendar.HalfMonthSecondDay, 28);
}

TEST(PaymentCalendar, FebruaryFollowsTheLastYearEnteredUntilReset) {
  Walk(12, 11, 1, 88, 3);  // ends in January 1989
  EXPECT_EQ(FebruaryDays, 28);
  EXPECT_EQ(DaysInMonth[2], 28);
  ResetLoanState();
  EXPECT_EQ(FebruaryDays, 29);
  Walk(12, 6, 1, 91, 1);  // the first payment's own year decides
  EXPECT_EQ(FebruaryDays, 28);
}

TEST(DayOfWeek, GivesTheNamedWeekdays) {
  struct Case {
    int month, day, year, weekday;
  };
  const Case cases[] = {
      {12, 1, 1988, 5}, {1, 1, 1988, 6}, {3, 1, 1988, 3}, {2, 29, 1988, 2},
      {1, 1, 2000, 7},  {3, 1, 2000, 4}, {2, 1, 1900, 5}, {1, 1, 1900, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DayOfWeek(c.month, c.day, c.year), c.weekday)
        << c.month << "/" << c.day << "/" << c.year;
    EXPECT_EQ(WeekdayNumber, c.weekday);
  }
  DayOfWeek(12, 1, 1988);
  EXPECT_EQ(DayNames[WeekdayNumber], "Thr");
}

// The Gregorian weekday, 1 = Sunday, by the standard library's calendar.
int GregorianWeekday(std::chrono::year_month_day date) {
  return static_cast<int>(std::chrono::weekday(std::chrono::sys_days(date)).c_encoding()) + 1;
}

// Every day from 1 February 1900 to 31 December 2099, the range the formula covers; the
// century window uses 1950 to 2049 of it.
TEST(DayOfWeek, MatchesTheGregorianCalendarThrough2099) {
  using namespace std::chrono;
  int mismatches = 0;
  for (sys_days d = sys_days(1900y / February / 1); d <= sys_days(2099y / December / 31);
       d += days(1)) {
    year_month_day date(d);
    int month = static_cast<int>(static_cast<unsigned>(date.month()));
    int day = static_cast<int>(static_cast<unsigned>(date.day()));
    int year = static_cast<int>(date.year());
    int expected = GregorianWeekday(date);
    if (DayOfWeek(month, day, year) != expected && ++mismatches <= 10)
      ADD_FAILURE() << month << "/" << day << "/" << year << " gives " << int{WeekdayNumber}
                    << ", the calendar " << expected;
  }
  EXPECT_EQ(mismatches, 0);
}

// In January 1900 the formula's one-day shift for January and February of a year divisible
// by four has no leap day to make up for: only 1 January comes out right (its negative
// fraction is dropped toward zero); the other days fall one weekday early.
TEST(DayOfWeek, January1900IsOneDayEarlyAfterTheFirst) {
  using namespace std::chrono;
  EXPECT_EQ(DayOfWeek(1, 1, 1900), GregorianWeekday(1900y / January / 1));
  for (int day = 2; day <= 31; ++day) {
    int gregorian = GregorianWeekday(1900y / January / day);
    EXPECT_EQ(DayOfWeek(1, day, 1900), gregorian == 1 ? 7 : gregorian - 1) << "1/" << day;
  }
}

}  // namespace
}  // namespace orv
