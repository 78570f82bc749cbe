// The payment calendar as values: month and day names, month lengths, the weekday of a
// date, and the walk that dates each payment of a schedule from the first payment date and
// the number of payments per year, keeping track of the calendar years it enters. A walk
// is a PaymentDates value of its own, so walks of different loans never meet.
// Years are held as years since 1900; the leap rule is "four-digit year divisible by 4".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "loan/loan_terms.h"

namespace orv {

// Indexed from 1: MonthNames[1] is "JAN"; DayNames[1] is "Sun" and Thursday is "Thr".
extern const std::array<std::string_view, 13> MonthNames;
extern const std::array<std::string_view, 8> DayNames;

// A date as the screens and reports write it: "DEC  1, 1988" (day right-aligned in two).
std::string DateText(int year, int month, int day);
// The same text written at `out`, which has room for DateTextRoom characters (some after
// the text may be overwritten), for a year and day of 0 or more; returns the end.
constexpr int DateTextRoom = 40;
char* WriteDateText(char* out, int year, int month, int day);

// Month lengths indexed 1..12 with February at 29, as a walk starts.
constexpr std::array<std::uint8_t, 13> MonthLengths = {0,  31, 29, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31};
// Days of a common year before each month, indexed 1..12; used by the weekday only.
extern const std::array<std::int16_t, 13> DaysBeforeMonth;

// The length of February in a year given as years since 1900.
int FebruaryLength(int yearsSince1900);

// The weekday of a date (four-digit year), computed in Real48 arithmetic: 1 = Sunday ..
// 7 = Saturday, an index into DayNames.
int WeekdayOf(int month, int day, int year);

// The running state of the payment-date walk.
struct PaymentCalendarRecord {
  std::uint8_t StepMonth = 0;          // 1..12
  std::uint8_t StepDay = 0;            // before clamping to the month: can be 30 in February
  std::uint8_t StepYear = 0;           // years since 1900
  std::uint8_t HalfMonthFirstDay = 0;  // 0 while the two semi-monthly days are not fixed
  std::uint8_t HalfMonthSecondDay = 0;
  std::uint8_t MonthCarry = 0;  // the extra month for 24, 26 and 52 payments a year
  bool YearChanged = false;     // the payment just dated is the first of a calendar year
  std::uint8_t YearCount = 0;   // number the next calendar year entered will get
};

// A schedule spans at most 51 calendar years (600 months starting in December).
constexpr int MaxScheduleYears = 51;

// One walk of payment dates with its month lengths and year bookkeeping.
// YearStartPayment[y], y = 1..51: the first payment that falls in calendar year y of the
// schedule. YearsInSchedule: the largest y filled. FirstYearChange: the first payment of
// the second calendar year, 0 while there is none. DaysInMonth's February follows the
// last year the walk entered.
struct PaymentDates {
  PaymentCalendarRecord PaymentCalendar;
  std::array<std::uint8_t, 13> DaysInMonth = MonthLengths;
  std::array<std::int16_t, MaxScheduleYears + 1> YearStartPayment{};
  std::uint8_t YearsInSchedule = 0;
  std::int16_t FirstYearChange = 0;

  // The date of the payment just dated; the day clamped to the length of its month.
  std::uint8_t Month() const { return PaymentCalendar.StepMonth; }
  int ShownDay() const {
    const int length = DaysInMonth[PaymentCalendar.StepMonth];
    return PaymentCalendar.StepDay < length ? PaymentCalendar.StepDay : length;
  }
  std::uint8_t Year() const { return PaymentCalendar.StepYear; }
};

// Starts a walk at the first payment date of the terms.
void StartDates(PaymentDates& dates, const LoanTermsRecord& terms);
// Dates payment k (called for k = 1, 2, ... in order) and does the year bookkeeping.
inline void NextDate(PaymentDates& dates, const LoanTermsRecord& terms, int k);
// Adds n months plus MonthCarry to the date being walked, for payment k; part of NextDate.
inline void AdvanceDateMonths(PaymentDates& dates, const LoanTermsRecord& terms, int k, int n);

// The steps of NextDate. The weekly, biweekly and monthly steps, which schedules take once
// a payment, are inline; the other frequencies and the rare steps are not.
void StepByFrequency(PaymentDates& dates, const LoanTermsRecord& terms, int k);
void StartYearCount(PaymentDates& dates);
void EnterNextYear(PaymentDates& dates, int k);

// The weekly and biweekly step: add the days, and carry into the next month when the
// day passes the end of this one.
inline void StepDays(PaymentDates& dates, int days) {
  auto& c = dates.PaymentCalendar;
  c.StepDay = static_cast<std::uint8_t>(c.StepDay + days);
  const int length = dates.DaysInMonth[c.StepMonth];
  if (c.StepDay > length) {
    c.StepDay = static_cast<std::uint8_t>(c.StepDay - length);
    c.MonthCarry = 1;
  } else {
    c.MonthCarry = 0;
  }
}

inline void AdvanceDateMonths(PaymentDates& dates, const LoanTermsRecord& terms, int k, int n) {
  auto& c = dates.PaymentCalendar;
  if (terms.PaymentsPerYear < 24) c.MonthCarry = 0;
  c.StepMonth = static_cast<std::uint8_t>(c.StepMonth + n + c.MonthCarry);
  if (c.StepMonth > 12) EnterNextYear(dates, k);
}

inline void NextDate(PaymentDates& dates, const LoanTermsRecord& terms, int k) {
  auto& c = dates.PaymentCalendar;
  if (k == 1) {
    StartYearCount(dates);
  } else if (terms.PaymentsPerYear == 52) {
    StepDays(dates, 7);
    AdvanceDateMonths(dates, terms, k, 0);
  } else if (terms.PaymentsPerYear == 26) {
    StepDays(dates, 14);
    AdvanceDateMonths(dates, terms, k, 0);
  } else if (terms.PaymentsPerYear == 12) {
    AdvanceDateMonths(dates, terms, k, 1);
  } else {
    StepByFrequency(dates, terms, k);
  }
  if (c.YearChanged) [[unlikely]] {
    dates.YearStartPayment[c.YearCount] = static_cast<std::int16_t>(k);
    dates.YearsInSchedule = c.YearCount;
    ++c.YearCount;
    c.YearChanged = false;
  }
}

}  // namespace orv
