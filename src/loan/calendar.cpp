/*
 * Formats dates, finds weekdays and moves a loan's payment date along its schedule. A walk begins
 * with StartDates, then StartYearCount, which needs the year set there; StepByFrequency then moves
 * the date for each payment k. The walk's state lives in the PaymentDates passed in, where years
 * count from 1900, while WeekdayOf takes the full year.
 */
#include "loan/calendar.h"

#include <algorithm>
#include <cstdio>

#include "loan/digit_text.h"
#include "loan/real48.h"

namespace orv {

const std::array<std::string_view, 13> MonthNames = {
    "", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const std::array<std::string_view, 8> DayNames = {"",    "Sun", "Mon", "Tue",
                                                  "Wed", "Thr", "Fri", "Sat"};

// Counts for a year of 365 days, indexed from month 1; WeekdayOf allows for the leap day itself.
const std::array<std::int16_t, 13> DaysBeforeMonth = {0,   0,   31,  59,  90,  120, 151,
                                                      181, 212, 243, 273, 304, 334};

std::string DateText(int year, int month, int day) {
  // WriteDateText converts to unsigned, so a negative day or year must take the snprintf path
  // below.
  if (day >= 0 && year >= 0) {
    char text[DateTextRoom];
    return std::string(text, WriteDateText(text, year, month, day));
  }
  char rest[32];
  std::snprintf(rest, sizeof rest, " %2d, %04d", day, year);
  return std::string(MonthNames[month]) + rest;
}

// " %2d, %04d" after the month's name, by hand: schedules write one of these for every
// payment.
char* WriteDateText(char* out, int year, int month, int day) {
  const std::string_view name = MonthNames[month];
  char* p = std::copy(name.begin(), name.end(), out);
  *p++ = ' ';
  if (day <= 99 && year <= 9999) {  // both from one word of digits: "00DDYYYY"
    // Day 5 of 1987 gives 51987, or "00051987": skipping two digits yields "05", whose zero
    // becomes a blank, and skipping four yields "1987".
    const std::uint64_t digits = EightDigits(static_cast<std::uint32_t>(day * 10000 + year));
    p = PutDigits(p, digits >> 16, 2);
    if (day < 10) p[-2] = ' ';
    *p++ = ',';
    *p++ = ' ';
    return PutDigits(p, digits >> 32, 4);
  }
  if (day < 10) *p++ = ' ';
  p = WriteDigits(p, static_cast<unsigned>(day));
  *p++ = ',';
  *p++ = ' ';
  return WriteDigits(p, static_cast<unsigned>(year), 4);
}

namespace {

// One step round the week: Saturday (7) is followed by Sunday (1).
int NextWeekday(int n) {
  return n == 7 ? 1 : n + 1;
}

// The semi-monthly step: alternate between the two days of the month, fixed from the
// first payment day the first time they are needed in a walk.
void StepHalfMonth(PaymentCalendarRecord& c, int firstPayDay) {
  // Zero means the pair is not chosen yet. A first payment on day 10 gives 10 and 24; one on day
  // 20 gives 6 and 20.
  if (c.HalfMonthFirstDay == 0) {
    c.HalfMonthFirstDay =
        static_cast<std::uint8_t>(firstPayDay < 15 ? firstPayDay : firstPayDay - 14);
    c.HalfMonthSecondDay = static_cast<std::uint8_t>(c.HalfMonthFirstDay + 14);
  }
  if (c.StepDay == c.HalfMonthFirstDay) {
    c.StepDay = c.HalfMonthSecondDay;
    c.MonthCarry = 0;
  } else {
    // Going back to the earlier day means the next month, hence the carry. Starting on day 20, the
    // walk goes to day 6 with carry 1, then to day 20 with carry 0.
    c.StepDay = c.HalfMonthFirstDay;
    c.MonthCarry = 1;
  }
}

}  // namespace

void StepByFrequency(PaymentDates& dates, const LoanTermsRecord& terms, int k) {
  switch (terms.PaymentsPerYear) {
    case 1:
      AdvanceDateMonths(dates, terms, k, 12);
      break;
    case 2:
      AdvanceDateMonths(dates, terms, k, 6);
      break;
    case 3:
      AdvanceDateMonths(dates, terms, k, 4);
      break;
    case 4:
      AdvanceDateMonths(dates, terms, k, 3);
      break;
    case 6:
      AdvanceDateMonths(dates, terms, k, 2);
      break;
    case 12:
      AdvanceDateMonths(dates, terms, k, 1);
      break;
    case 24:
      // The day is moved first, and a change of month is noted in MonthCarry, so the month step
      // itself is 0.
      StepHalfMonth(dates.PaymentCalendar, terms.FirstPayDay);
      AdvanceDateMonths(dates, terms, k, 0);
      break;
    case 26:
      StepDays(dates, 14);
      AdvanceDateMonths(dates, terms, k, 0);
      break;
    case 52:
      StepDays(dates, 7);
      AdvanceDateMonths(dates, terms, k, 0);
      break;
    default:
      break;  // any other frequency leaves the date where it is
  }
}

int FebruaryLength(int yearsSince1900) {
  return (1900 + yearsSince1900) % 4 == 0 ? 29 : 28;
}

int WeekdayOf(int month, int day, int year) {
  static const Real48 daysPerYear = 365.25_r;
  static const Real48 monthFraction = 0.01_r;
  static const Real48 fractionOffset = 0.03_r;
  // For a leap year after 1900 the product is whole, and the month's hundredths less 0.03 fall
  // below zero only in January and February. That takes off the leap day not yet reached: 1
  // January 2000 gives 36525.98, 1 March 2000 gives 36585.
  Real48 t = ((Real48(day) + Real48(year - 1900) * daysPerYear) + DaysBeforeMonth[month]) +
             Real48(month) * monthFraction;
  t = t - fractionOffset;
  Real48 w = t - 1;
  // The remainder of the division by 7. For 1 January 2000, w is 36524.98 and r is 5.98, so n
  // becomes 6 and the step below makes it 7, Saturday.
  Real48 r = w - Real48(7) * Int(w / 7);
  int n = static_cast<int>(Trunc(Int(r))) + 1;
  n = NextWeekday(n);
  if (year == 1900 && month == 2) n = NextWeekday(n);
  return n;
}

void StartDates(PaymentDates& dates, const LoanTermsRecord& terms) {
  auto& c = dates.PaymentCalendar;
  c.StepMonth = terms.FirstPayMonth;
  c.StepDay = terms.FirstPayDay;
  c.StepYear = terms.FirstPayYear;
  dates.FirstYearChange = 0;
  // Makes StepHalfMonth choose its two days again, so that none are carried over from an earlier
  // loan.
  c.HalfMonthFirstDay = 0;
}

void StartYearCount(PaymentDates& dates) {
  auto& c = dates.PaymentCalendar;
  dates.DaysInMonth[2] = static_cast<std::uint8_t>(FebruaryLength(c.StepYear));
  c.YearCount = 1;
  c.YearChanged = true;
}

// The month passed December: the next calendar year begins with payment k.
void EnterNextYear(PaymentDates& dates, int k) {
  auto& c = dates.PaymentCalendar;
  // Month 13 becomes 1 and month 24 becomes 12; one call takes off a single year.
  c.StepMonth = static_cast<std::uint8_t>(c.StepMonth - 12);
  ++c.StepYear;
  // Must follow the year's increment, as February's length is that of the year just entered.
  dates.DaysInMonth[2] = static_cast<std::uint8_t>(FebruaryLength(c.StepYear));
  c.YearChanged = true;
  // Zero stands for no change so far, so later year ends leave the first payment number in place.
  if (dates.FirstYearChange == 0) dates.FirstYearChange = static_cast<std::int16_t>(k);
}

}  // namespace orv
