/*
 * Applies the table calculations to the global LoanTerms. The step functions only read it, while
 * the cell procedures store their results in the globals. The grid builders compute the whole
 * table by value first and then set the globals to match its closing cells.
 */
#include "loan/comparison_state.h"

#include "loan/analysis_state.h"
#include "loan/loan_state.h"
#include "loan/period_math.h"

namespace orv {

Real48 RateAtStep(int step) {
  return RateAtStep(LoanTerms, step);
}

Real48 AmountAtStep(int step) {
  return AmountAtStep(LoanTerms, step);
}

StepLength LengthAtStep(std::int16_t years, std::int16_t months, int step) {
  return LengthAtStep(LoanTerms, years, months, step);
}

StepLength LengthAtStep(int step) {
  return LengthAtStep(LoanTerms, step);
}

void UseLoanLength() {
  auto& t = LoanTerms;
  t.NumberOfPayments = PaymentCount(t.PaymentsPerYear, t.LoanYears, t.LoanMonths);
}

void AmountStepPayment(int c, int a) {
  const std::optional<Real48> payment = AmountStepPayment(LoanTerms, c, a);
  CalcState = payment ? Calc::Done : Calc::RateTooHigh;
  if (payment) LoanTerms.PIPayment = *payment;
}

void TermStepPayment(int c, int k) {
  const TermStep step = TermStepPayment(LoanTerms, c, k);
  // An empty length leaves the previous count in place, although PIPayment below becomes 0.
  if (step.NumberOfPayments) LoanTerms.NumberOfPayments = *step.NumberOfPayments;
  LoanTerms.PIPayment = step.PIPayment;
}

ColumnLayout RateAmountScreenLayout() {
  return RateAmountScreenLayout(LoanTerms);
}

ColumnLayout RateTermScreenLayout() {
  // Called for its effect on PIPayment and NumberOfPayments; the layout below computes its own
  // probe.
  TermStepPayment(13, 0);
  return RateTermScreenLayout(LoanTerms);
}

ComparisonGrid RateAmountGrid(int rows, ColumnLayout layout) {
  ComparisonGrid grid = RateAmountGrid(LoanTerms, rows, layout);
  if (rows < 1 || layout.count < 1) return grid;
  // The last cell's outcome, and the last payment computed.
  UseLoanLength();
  CalcState = grid.cells.back().back() ? Calc::Done : Calc::RateTooHigh;
  // The cells of a row share one rate, so they are filled or empty together and the last column is
  // enough to find the last payment computed.
  for (auto row = grid.cells.rbegin(); row != grid.cells.rend(); ++row)
    if (row->back()) {
      LoanTerms.PIPayment = *row->back();
      break;
    }
  return grid;
}

ComparisonGrid RateTermGrid(int rows, ColumnLayout layout) {
  ComparisonGrid grid = RateTermGrid(LoanTerms, rows, layout);
  if (rows < 1 || layout.count < 1) return grid;
  // The count of the last length that had one, then the last cell.
  int last = layout.count - 1;
  while (last > 0 && grid.lengths[static_cast<std::size_t>(last)].Empty()) --last;
  // If the last column is empty, this call sets the count from the last usable length; the next
  // call then zeroes PIPayment and keeps that count.
  if (last != layout.count - 1) TermStepPayment(rows - 1, last);
  TermStepPayment(rows - 1, layout.count - 1);
  return grid;
}

}  // namespace orv
