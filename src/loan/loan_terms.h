// The loan parameters as a plain value: what the calculations read. The program's own
// set of them, LoanTerms, is in loan/loan_state.h.
#pragma once

#include <cstdint>

#include "loan/real48.h"

namespace orv {

struct LoanTermsRecord {
  Real48 LoanAmount;                 // money, 0.01 .. 99,999,999.99
  Real48 AnnualRate;                 // percent a year, 0.001 .. 99.999
  std::int16_t LoanYears = 0;        // 0 .. 50
  std::int16_t LoanMonths = 0;       // 0 .. 12; years * 12 + months in 1 .. 600
  std::uint8_t PaymentsPerYear = 0;  // 1, 2, 3, 4, 6, 12, 24, 26 or 52
  std::uint8_t FirstPayMonth = 0;    // 1 .. 12
  std::uint8_t FirstPayDay = 0;      // 1 .. length of the month
  std::uint8_t FirstPayYear = 0;     // years since 1900 (50 .. 149 through the century window)
  Real48 PIPayment;                  // 0 means: to be computed
  Real48 AdditionalPayment;          // extra principal with every payment
  bool DoublePrincipal = false;
  Real48 LoanIncrement;              // 0.01 .. 1,000,000
  Real48 RateIncrement;              // 0.001 .. 10
  std::int16_t DecrementYears = 0;   // 0 .. 10
  std::int16_t DecrementMonths = 0;  // 0 .. 12; years * 12 + months in 1 .. 120
  std::int32_t NumberOfPayments = 0;
  Real48 PeriodRate;  // fraction per payment period, derived
};

// The two-digit years of fields and payment files, read through a fixed century window:
// 50..99 are 1950..1999 and 00..49 are 2000..2049. Gives years since 1900.
constexpr int YearsSince1900(int twoDigitYear) {
  return twoDigitYear >= 50 ? twoDigitYear : twoDigitYear + 100;
}
// The two characters a year is written back as.
constexpr int TwoDigitYear(int yearsSince1900) {
  return yearsSince1900 % 100;
}

}  // namespace orv
