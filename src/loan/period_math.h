// The period arithmetic that the schedule and the calculation functions share: how many
// payments a length makes, the rate of one period, and the level payment per unit of
// loan. Each is one fixed sequence of Real48 operations, so every caller gets the same
// figures to the bit.
#pragma once

#include <cstdint>

#include "loan/real48.h"

namespace orv {

// The number of payments of a length: a part year counts as whole payments, rounded up
// (the spread of the months over the year is counted in 16 bits).
std::int32_t PaymentCount(int perYear, int years, int months);
// The rate of one period: annual percent / (payments per year * 100).
Real48 PeriodRateOf(Real48 annualRate, int perYear);
// i / (1 - 1 / w): the level payment per unit of loan at period rate i, w = (1 + i)^n.
Real48 PaymentFactor(Real48 i, Real48 w);

}  // namespace orv
