/*
 * Stateless arithmetic whose results depend only on the arguments.
 */
#include "loan/period_math.h"

namespace orv {

// For 4 a year, 2 years and 5 months, spread is 20: 8 + 1 + 1 gives 10.
std::int32_t PaymentCount(int perYear, int years, int months) {
  const auto spread = static_cast<std::int16_t>(perYear * months);
  const auto whole = static_cast<std::int16_t>(spread / 12);
  const bool part = spread % 12 != 0;
  return perYear * years + whole + (part ? 1 : 0);
}

Real48 PeriodRateOf(Real48 annualRate, int perYear) {
  return annualRate / Real48(perYear * 100);
}

Real48 PaymentFactor(Real48 i, Real48 w) {
  constexpr Real48 one = 1;
  const Real48 a = one / w;
  const Real48 b = one - a;
  return i / b;
}

}  // namespace orv
