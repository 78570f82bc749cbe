/*
 * Runs the payoff on the shared loan terms, also overwriting their PeriodRate and the shared
 * TotalInterest.
 */
#include "loan/payoff_state.h"

#include "loan/loan_state.h"
#include "loan/schedule_state.h"

namespace orv {

Real48 PayoffAmount;
std::uint8_t PayoffState = Payoff::Shown;

void CalculatePayoff() {
  const PayoffResult r = PayoffOf(LoanTerms);
  LoanTerms.PeriodRate = r.PeriodRate;
  PayoffAmount = r.PayoffAmount;
  TotalInterest = r.TotalInterest;
  PayoffState = r.PayoffState;
}

}  // namespace orv
