/*
 * Keeps the program's single payment walk and binds the global names to its parts, so a step taken
 * through one is seen through the others. StartPaymentDates comes before the NextPaymentDate
 * calls.
 */
#include "loan/calendar_state.h"

#include "loan/loan_state.h"

namespace orv {

PaymentDates ProgramDates;
std::array<std::uint8_t, 13>& DaysInMonth = ProgramDates.DaysInMonth;
std::uint8_t& FebruaryDays = ProgramDates.DaysInMonth[2];
PaymentCalendarRecord& PaymentCalendar = ProgramDates.PaymentCalendar;
std::array<std::int16_t, MaxScheduleYears + 1>& YearStartPayment = ProgramDates.YearStartPayment;
std::uint8_t& YearsInSchedule = ProgramDates.YearsInSchedule;
std::int16_t& FirstYearChange = ProgramDates.FirstYearChange;
std::uint8_t WeekdayNumber = 0;

namespace {
// The payment number being dated, for the year bookkeeping of AdvanceMonths.
int walkPayment = 0;
}  // namespace

int DayOfWeek(int month, int day, int year) {
  WeekdayNumber = static_cast<std::uint8_t>(WeekdayOf(month, day, year));
  return WeekdayNumber;
}

void StartPaymentDates() {
  StartDates(ProgramDates, LoanTerms);
}

void NextPaymentDate(int k) {
  // AdvanceMonths takes no payment number, yet entering a new year needs one, so it is kept here
  // before the step.
  walkPayment = k;
  NextDate(ProgramDates, LoanTerms, k);
}

void AdvanceMonths(int n) {
  AdvanceDateMonths(ProgramDates, LoanTerms, walkPayment, n);
}

int ShownDay() {
  return ProgramDates.ShownDay();
}

}  // namespace orv
