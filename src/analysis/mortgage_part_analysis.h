// The mortgage part analysis (menu letter M): of loan amount, rate, length and payment,
// the one the user names is computed from the other three.
#pragma once

namespace orv {

void MortgagePartAnalysis();

}  // namespace orv
