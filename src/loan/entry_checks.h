// The accepted ranges of the loan entries, as pure checks shared by the entry forms
// and the command-line commands. Each gives 0 when the value is accepted, otherwise the
// number of the catalogue message that refuses it.
#pragma once

#include <cstdint>

#include "loan/real48.h"

namespace orv {

int CheckLoanAmount(Real48 v);                                 // 0.01 .. 99,999,999.99, else 5
int CheckAnnualRate(Real48 v);                                 // 0.001 .. 99.999, else 6
int CheckLoanYears(std::int32_t v);                            // 0 .. 50, else 7
int CheckMonthsValue(std::int32_t v);                          // 0 .. 12, else 10
int CheckLoanLength(std::int32_t years, std::int32_t months);  // 1 .. 600 months, else 16
int CheckPaymentsPerYear(std::int32_t v);       // 1, 2, 3, 4, 6, 12, 24, 26, 52, else 9
int CheckMonth(std::int32_t v);                 // 1 .. 12, else 10
int CheckDay(std::int32_t v, int monthLength);  // 1 .. month length, else 18
int CheckYearValue(std::int32_t v);             // 0 .. 99, else 11
// February 29 (or later) in a two-digit year that is not divisible by 4: 21.
int CheckFebruaryDay(int month, int day, std::int32_t twoDigitYear);
// The P and I payment. solvingLoanAmount: function M with the loan amount to be solved.
int CheckPIPayment(Real48 v, Real48 loanAmount, bool inAnalysis, bool solvingLoanAmount);
int CheckAdditionalPayment(Real48 v, Real48 loanAmount);            // 0 .. loan amount, else 13
int CheckLoanIncrement(Real48 v);                                   // 0.01 .. 1,000,000, else 8
int CheckRateIncrement(Real48 v);                                   // 0.001 .. 10, else 22
int CheckDecrementYears(std::int32_t v);                            // 0 .. 10, else 7
int CheckDecrementLength(std::int32_t years, std::int32_t months);  // 1 .. 120 months, else 16
int CheckPaymentsMade(std::int32_t v);                              // 1 .. 2600, else 28

}  // namespace orv
