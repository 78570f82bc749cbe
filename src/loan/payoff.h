// The loan payoff calculation as values: the amount that pays a loan off after a number of
// payments and the interest those payments contained. The program's PayoffAmount,
// PayoffState and CalculatePayoff on LoanTerms are in loan/payoff_state.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "loan/loan_terms.h"
#include "loan/real48.h"

namespace orv {

// How a payoff is reported.
namespace Payoff {
constexpr std::uint8_t Shown = 0;     // the payoff amount and the total interest
constexpr std::uint8_t Overpaid = 1;  // the rounded payoff is below zero
constexpr std::uint8_t TooLarge = 2;  // the growth of the loan leaves the range of Real48
}  // namespace Payoff

// The line that reports a payoff that is not shown as figures.
std::string_view PayoffMessage(int state);

struct PayoffResult {
  Real48 PayoffAmount;
  Real48 TotalInterest;
  Real48 PeriodRate;
  std::uint8_t PayoffState = Payoff::Shown;
};
// From LoanAmount, AnnualRate, PaymentsPerYear, NumberOfPayments (the payments made) and
// PIPayment of the terms.
PayoffResult PayoffOf(const LoanTermsRecord& terms);

}  // namespace orv
