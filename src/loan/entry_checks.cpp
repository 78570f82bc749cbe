/*
 * Compares loan entries with fixed inclusive ranges or lists and turns the outcome into 0 or a
 * message number. A check of one value stands alone, while a check of years with months relies on
 * both parts having passed their own checks first. Results depend on the arguments alone, so the
 * calls can be repeated freely.
 */
#include "loan/entry_checks.h"

#include "loan/messages.h"

namespace orv {

namespace {
bool Within(Real48 v, Real48 low, Real48 high) {
  return v >= low && v <= high;
}
// The condition is the one for accepting: true gives 0.
int Refuse(bool accepted, int message) {
  return accepted ? 0 : message;
}
}  // namespace

int CheckLoanAmount(Real48 v) {
  static const Real48 low = 0.01_r, high = 99999999.99_r;
  return Refuse(Within(v, low, high), Msg::AmountRange);
}

int CheckAnnualRate(Real48 v) {
  static const Real48 low = 0.001_r, high = 99.999_r;
  return Refuse(Within(v, low, high), Msg::RateRange);
}

int CheckLoanYears(std::int32_t v) {
  return Refuse(v >= 0 && v <= 50, Msg::YearsRange);
}
int CheckMonthsValue(std::int32_t v) {
  return Refuse(v >= 0 && v <= 12, Msg::MonthsRange);
}

// With neither part negative, the sum is below 1 just when both are 0. 50 years 0 months gives 600
// and passes; 50 years 1 month gives 601 and is refused.
int CheckLoanLength(std::int32_t years, std::int32_t months) {
  return Refuse(years + months >= 1 && years * 12 + months <= 600, Msg::LengthRange);
}

int CheckPaymentsPerYear(std::int32_t v) {
  switch (v) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 12:
    case 24:
    case 26:
    case 52:
      return 0;
    default:
      return Msg::PaymentsPerYearChoices;
  }
}

int CheckMonth(std::int32_t v) {
  return Refuse(v >= 1 && v <= 12, Msg::MonthsRange);
}
int CheckDay(std::int32_t v, int monthLength) {
  return Refuse(v >= 1 && v <= monthLength, Msg::DayInvalidForMonth);
}
int CheckYearValue(std::int32_t v) {
  return Refuse(v >= 0 && v <= 99, Msg::YearsNotNegative);
}

// Divisibility by 4 suffices because the century window maps 0 .. 99 onto 1950 .. 2049, where 2000
// is a leap year too.
int CheckFebruaryDay(int month, int day, std::int32_t twoDigitYear) {
  if (month != 2) return 0;
  int lastDay = twoDigitYear % 4 == 0 ? 29 : 28;
  return Refuse(day <= lastDay, Msg::February29Invalid);
}

// While the loan amount is being solved, a payment above it or below 0 passes at once, skipping
// the analysis range. In analysis, a payment of 0 reaches that range and gives AmountRange.
int CheckPIPayment(Real48 v, Real48 loanAmount, bool inAnalysis, bool solvingLoanAmount) {
  if (v > loanAmount || v < 0) return solvingLoanAmount ? 0 : 12;
  if (inAnalysis) return CheckLoanAmount(v);
  return 0;
}

int CheckAdditionalPayment(Real48 v, Real48 loanAmount) {
  return Refuse(v >= 0 && v <= loanAmount, Msg::AdditionalExceedsLoan);
}

int CheckLoanIncrement(Real48 v) {
  static const Real48 low = 0.01_r, high = 1000000;
  return Refuse(Within(v, low, high), Msg::LoanIncrementRange);
}

int CheckRateIncrement(Real48 v) {
  static const Real48 low = 0.001_r, high = 10;
  return Refuse(Within(v, low, high), Msg::RateIncrementRange);
}

int CheckDecrementYears(std::int32_t v) {
  return Refuse(v >= 0 && v <= 10, Msg::YearsRange);
}

int CheckDecrementLength(std::int32_t years, std::int32_t months) {
  return Refuse(years + months >= 1 && years * 12 + months <= 120, Msg::LengthRange);
}

// 2600 is 50 years at 52 payments a year.
int CheckPaymentsMade(std::int32_t v) {
  return Refuse(v >= 1 && v <= 2600, Msg::PaymentsMadeRange);
}

}  // namespace orv
