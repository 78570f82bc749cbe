#include "loan/flows/loan_payoff.h"

namespace orv {

void LoanPayoff() {}

}  // namespace orv
