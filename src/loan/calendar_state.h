// The program's payment calendar: the one walk of payment dates that the screens, the
// additional payment grid and the printed schedule read, with the month-length table the
// date checks read, and the procedures that walk it for LoanTerms.
#pragma once

#include <array>
#include <cstdint>

#include "loan/calendar.h"

namespace orv {

// The program's walk. The globals below are its parts, under their own names.
extern PaymentDates ProgramDates;

// Month lengths indexed 1..12. The February entry is FebruaryDays: 29 at start and after
// ResetLoanState, rewritten with 28 or 29 as the payment walk enters each year.
extern std::array<std::uint8_t, 13>& DaysInMonth;
extern std::uint8_t& FebruaryDays;

extern PaymentCalendarRecord& PaymentCalendar;
extern std::array<std::int16_t, MaxScheduleYears + 1>& YearStartPayment;
extern std::uint8_t& YearsInSchedule;
extern std::int16_t& FirstYearChange;

// Result of the last DayOfWeek: 1 = Sunday .. 7 = Saturday, an index into DayNames.
extern std::uint8_t WeekdayNumber;

// The weekday of a date (four-digit year); sets WeekdayNumber and returns it.
int DayOfWeek(int month, int day, int year);

// Starts the program's walk at the first payment date of LoanTerms.
void StartPaymentDates();
// Dates payment k (called for k = 1, 2, ... in order) and does the year bookkeeping.
void NextPaymentDate(int k);
// Adds n months plus MonthCarry to the date being walked; part of NextPaymentDate.
void AdvanceMonths(int n);
// The day of the payment just dated, clamped to the length of its month.
int ShownDay();

}  // namespace orv
