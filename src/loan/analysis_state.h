// The program's mortgage part analysis: CalcState, the outcome of the last calculation
// function, and the procedures that compute one item of LoanTerms from the other three
// by calling the calculations of loan/analysis.h.
#pragma once

#include <cstdint>

#include "loan/analysis.h"

namespace orv {

extern std::uint8_t CalcState;

// Each reads LoanTerms and CalcState 0 and leaves its result in LoanTerms.
void SolveLoanAmount();  // O
void SolvePIPayment();   // P
void SolveLoanLength();  // L: CalcState 1 when the payment does not lower the balance
void SolveAnnualRate();  // I: CalcState 2 when the rate would be below 0.001 %
// (number of payments * payment) - loan amount, into TotalInterest.
void ComputeTotalInterest();

// Sets CalcState 0 and computes the item named by its key letter (O, I, L or P); when
// CalcState is still 0, the total interest, and CalcState 3 for a result out of range.
void SolveMortgagePart(char item);

}  // namespace orv
