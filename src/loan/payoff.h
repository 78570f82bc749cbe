// The loan payoff calculation: the amount that pays a loan off after a number of payments
// and the interest those payments contained, on LoanTerms. No screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "loan/real48.h"

namespace orv {

// How a payoff is reported.
namespace Payoff {
constexpr std::uint8_t Shown = 0;     // the payoff amount and the total interest
constexpr std::uint8_t Overpaid = 1;  // the rounded payoff is below zero
constexpr std::uint8_t TooLarge = 2;  // the growth of the loan leaves the range of Real48
}  // namespace Payoff

extern Real48 PayoffAmount;
extern std::uint8_t PayoffState;

// The line that reports a payoff that is not shown as figures.
std::string_view PayoffMessage(int state);

// From LoanAmount, AnnualRate, PaymentsPerYear, NumberOfPayments (the payments made) and
// PIPayment: PayoffAmount, TotalInterest, PeriodRate and PayoffState.
void CalculatePayoff();

}  // namespace orv
