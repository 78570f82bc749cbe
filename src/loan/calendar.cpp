#include "loan/calendar.h"

#include <cstdio>

#include "loan/loan_terms.h"
#include "loan/real48.h"

namespace orv {

const std::array<std::string_view, 13> MonthNames = {
    "", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const std::array<std::string_view, 8> DayNames = {"",    "Sun", "Mon", "Tue",
                                                  "Wed", "Thr", "Fri", "Sat"};

std::array<std::uint8_t, 13> DaysInMonth = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
std::uint8_t& FebruaryDays = DaysInMonth[2];
const std::array<std::int16_t, 13> DaysBeforeMonth = {0,   0,   31,  59,  90,  120, 151,
                                                      181, 212, 243, 273, 304, 334};

std::string DateText(int year, int month, int day) {
  std::string text(MonthNames[month]);
  if (day >= 0 && day <= 99 && year >= 0 && year <= 9999) {
    // " %2d, %04d" by hand: schedules write one of these for every payment.
    const char digits[] = {' ',
                           day >= 10 ? static_cast<char>('0' + day / 10) : ' ',
                           static_cast<char>('0' + day % 10),
                           ',',
                           ' ',
                           static_cast<char>('0' + year / 1000),
                           static_cast<char>('0' + year / 100 % 10),
                           static_cast<char>('0' + year / 10 % 10),
                           static_cast<char>('0' + year % 10)};
    return text.append(digits, sizeof digits);
  }
  char rest[32];
  std::snprintf(rest, sizeof rest, " %2d, %04d", day, year);
  return text + rest;
}

PaymentCalendarRecord PaymentCalendar;
std::array<std::int16_t, MaxScheduleYears + 1> YearStartPayment{};
std::uint8_t YearsInSchedule = 0;
std::int16_t FirstYearChange = 0;
std::uint8_t WeekdayNumber = 0;

namespace {

// The payment number being dated, for the year bookkeeping of AdvanceMonths.
int walkPayment = 0;

// One step round the week: Saturday (7) is followed by Sunday (1).
int NextWeekday(int n) {
  return n == 7 ? 1 : n + 1;
}

// The semi-monthly step: alternate between the two days of the month, fixed from the
// first payment day the first time they are needed in a walk.
void StepHalfMonth() {
  auto& c = PaymentCalendar;
  if (c.HalfMonthFirstDay == 0) {
    int d = LoanTerms.FirstPayDay;
    c.HalfMonthFirstDay = static_cast<std::uint8_t>(d < 15 ? d : d - 14);
    c.HalfMonthSecondDay = static_cast<std::uint8_t>(c.HalfMonthFirstDay + 14);
  }
  if (c.StepDay == c.HalfMonthFirstDay) {
    c.StepDay = c.HalfMonthSecondDay;
    c.MonthCarry = 0;
  } else {
    c.StepDay = c.HalfMonthFirstDay;
    c.MonthCarry = 1;
  }
}

// The weekly and biweekly step: add the days, and carry into the next month when the
// day passes the end of this one.
void StepDays(int days) {
  auto& c = PaymentCalendar;
  c.StepDay = static_cast<std::uint8_t>(c.StepDay + days);
  int length = DaysInMonth[c.StepMonth];
  if (c.StepDay > length) {
    c.StepDay = static_cast<std::uint8_t>(c.StepDay - length);
    c.MonthCarry = 1;
  } else {
    c.MonthCarry = 0;
  }
}

void StepByFrequency() {
  switch (LoanTerms.PaymentsPerYear) {
    case 1:
      AdvanceMonths(12);
      break;
    case 2:
      AdvanceMonths(6);
      break;
    case 3:
      AdvanceMonths(4);
      break;
    case 4:
      AdvanceMonths(3);
      break;
    case 6:
      AdvanceMonths(2);
      break;
    case 12:
      AdvanceMonths(1);
      break;
    case 24:
      StepHalfMonth();
      AdvanceMonths(0);
      break;
    case 26:
      StepDays(14);
      AdvanceMonths(0);
      break;
    case 52:
      StepDays(7);
      AdvanceMonths(0);
      break;
    default:
      break;  // any other frequency leaves the date where it is
  }
}

}  // namespace

int FebruaryLength(int yearsSince1900) {
  return (1900 + yearsSince1900) % 4 == 0 ? 29 : 28;
}

int DayOfWeek(int month, int day, int year) {
  static const Real48 daysPerYear = 365.25_r;
  static const Real48 monthFraction = 0.01_r;
  static const Real48 fractionOffset = 0.03_r;
  Real48 t = ((Real48(day) + Real48(year - 1900) * daysPerYear) + DaysBeforeMonth[month]) +
             Real48(month) * monthFraction;
  t = t - fractionOffset;
  Real48 w = t - 1;
  Real48 r = w - Real48(7) * Int(w / 7);
  int n = static_cast<int>(Trunc(Int(r))) + 1;
  n = NextWeekday(n);
  if (year == 1900 && month == 2) n = NextWeekday(n);
  WeekdayNumber = static_cast<std::uint8_t>(n);
  return n;
}

void StartPaymentDates() {
  auto& c = PaymentCalendar;
  c.StepMonth = LoanTerms.FirstPayMonth;
  c.StepDay = LoanTerms.FirstPayDay;
  c.StepYear = LoanTerms.FirstPayYear;
  FirstYearChange = 0;
  c.HalfMonthFirstDay = 0;
}

void NextPaymentDate(int k) {
  auto& c = PaymentCalendar;
  walkPayment = k;
  if (k == 1) {
    FebruaryDays = static_cast<std::uint8_t>(FebruaryLength(c.StepYear));
    c.YearCount = 1;
    c.YearChanged = true;
  } else {
    StepByFrequency();
  }
  if (c.YearChanged) {
    YearStartPayment[c.YearCount] = static_cast<std::int16_t>(k);
    YearsInSchedule = c.YearCount;
    ++c.YearCount;
    c.YearChanged = false;
  }
}

void AdvanceMonths(int n) {
  auto& c = PaymentCalendar;
  if (LoanTerms.PaymentsPerYear < 24) c.MonthCarry = 0;
  c.StepMonth = static_cast<std::uint8_t>(c.StepMonth + n + c.MonthCarry);
  if (c.StepMonth > 12) {
    c.StepMonth = static_cast<std::uint8_t>(c.StepMonth - 12);
    ++c.StepYear;
    FebruaryDays = static_cast<std::uint8_t>(FebruaryLength(c.StepYear));
    c.YearChanged = true;
    if (FirstYearChange == 0) FirstYearChange = static_cast<std::int16_t>(walkPayment);
  }
}

int ShownDay() {
  const auto& c = PaymentCalendar;
  int length = DaysInMonth[c.StepMonth];
  return c.StepDay < length ? c.StepDay : length;
}

}  // namespace orv
