/*
 * Applies the loan calculations to the shared LoanTerms and stores their outcome in CalcState and
 * TotalInterest.
 */
#include "loan/analysis_state.h"

#include "loan/loan_state.h"
#include "loan/schedule_state.h"

namespace orv {

std::uint8_t CalcState = Calc::Done;

void SolveLoanAmount() {
  SolveLoanAmountOf(LoanTerms);
}

void SolvePIPayment() {
  SolvePIPaymentOf(LoanTerms);
}

void SolveLoanLength() {
  // Success leaves CalcState untouched, so an earlier failure code would remain unless the caller
  // cleared it.
  if (const std::uint8_t state = SolveLoanLengthOf(LoanTerms); state != Calc::Done)
    CalcState = state;
}

void SolveAnnualRate() {
  CalcState = SolveAnnualRateOf(LoanTerms);
}

void ComputeTotalInterest() {
  TotalInterest = TotalInterestOf(LoanTerms);
}

void SolveMortgagePart(char item) {
  const MortgagePart part = MortgagePartOf(LoanTerms, item);
  LoanTerms = part.terms;
  CalcState = part.CalcState;
  // Without a solved item, TotalInterest keeps its previous value.
  if (part.interestComputed) TotalInterest = part.TotalInterest;
}

}  // namespace orv
