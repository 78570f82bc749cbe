// The loan payoff (menu letter C): the amount that pays a loan off after a number of
// payments, and the interest paid so far.
#pragma once

namespace orv {

void LoanPayoff();

}  // namespace orv
