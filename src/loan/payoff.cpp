// The payoff after k payments: the loan grown by k periods of interest less the payments
// grown alike, in the fixed order of its operations.
#include "loan/payoff.h"

#include "loan/compound_factor.h"
#include "loan/number_text.h"
#include "loan/period_math.h"

namespace orv {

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

PayoffResult PayoffOf(const LoanTermsRecord& t) {
  static const Real48 one = 1;
  const std::int32_t k = t.NumberOfPayments;
  const Real48 payment = t.PIPayment;
  PayoffResult r;
  r.PeriodRate = PeriodRateOf(t.AnnualRate, t.PaymentsPerYear);
  const Real48 w = CompoundFactorOf(r.PeriodRate, k);
  const Real48 a = -r.PeriodRate;
  const Real48 b = one - w;
  const Real48 c = b / a;
  const Real48 d = c * payment;
  const Real48 e = t.LoanAmount * w;
  r.PayoffAmount = RoundCents(e - d);
  const Real48 f = Real48::FromInt(k) * payment;
  const Real48 g = t.LoanAmount - f;
  r.TotalInterest = RoundCents(r.PayoffAmount - g);
  if (r.PayoffAmount.IsOverflow() || r.TotalInterest.IsOverflow())
    r.PayoffState = Payoff::TooLarge;
  else
    r.PayoffState = r.PayoffAmount < 0 ? Payoff::Overpaid : Payoff::Shown;
  return r;
}

}  // namespace orv
