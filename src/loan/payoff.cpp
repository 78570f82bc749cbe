// The payoff after k payments: the loan grown by k periods of interest less the payments
// grown alike, in the fixed order of its operations.
#include "loan/payoff.h"

#include "loan/compound_factor.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/period_math.h"
#include "loan/schedule_state.h"

namespace orv {

Real48 PayoffAmount;
std::uint8_t PayoffState = Payoff::Shown;

std::string_view PayoffMessage(int state) {
  switch (state) {
    case Payoff::Overpaid:
      return "Payoff amount is negative ... You have overpaid.";
    case Payoff::TooLarge:
      return "Payoff amount is too large to compute.";
    default:
      return "";
  }
}

void CalculatePayoff() {
  static const Real48 one = 1;
  auto& t = LoanTerms;
  const std::int32_t k = t.NumberOfPayments;
  const Real48 payment = t.PIPayment;
  TotalInterest = 0;
  t.PeriodRate = PeriodRateOf(t.AnnualRate, t.PaymentsPerYear);
  const Real48 w = CompoundFactorOf(t.PeriodRate, k);
  const Real48 a = -t.PeriodRate;
  const Real48 b = one - w;
  const Real48 c = b / a;
  const Real48 d = c * payment;
  const Real48 e = t.LoanAmount * w;
  PayoffAmount = RoundCents(e - d);
  const Real48 f = Real48::FromInt(k) * payment;
  const Real48 g = t.LoanAmount - f;
  TotalInterest = RoundCents(PayoffAmount - g);
  if (PayoffAmount.IsOverflow() || TotalInterest.IsOverflow())
    PayoffState = Payoff::TooLarge;
  else
    PayoffState = PayoffAmount < 0 ? Payoff::Overpaid : Payoff::Shown;
}

}  // namespace orv
