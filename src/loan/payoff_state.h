// The program's loan payoff: the last payoff amount and how it is reported, computed on
// LoanTerms by the calculation of loan/payoff.h.
#pragma once

#include <cstdint>

#include "loan/payoff.h"

namespace orv {

extern Real48 PayoffAmount;
extern std::uint8_t PayoffState;

// From LoanAmount, AnnualRate, PaymentsPerYear, NumberOfPayments (the payments made) and
// PIPayment: PayoffAmount, TotalInterest, PeriodRate and PayoffState.
void CalculatePayoff();

}  // namespace orv
