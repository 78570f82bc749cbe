// The program's rate comparison cells: the procedures on LoanTerms that compute one cell
// into PIPayment (and NumberOfPayments, CalcState) as the R and Y tables need it, and the
// screens' layouts and grids of LoanTerms, by calling the values of loan/comparison.h.
#pragma once

#include "loan/comparison.h"

namespace orv {

// The steps of LoanTerms.
Real48 RateAtStep(int step);
Real48 AmountAtStep(int step);
StepLength LengthAtStep(std::int16_t years, std::int16_t months, int step);
StepLength LengthAtStep(int step);

// NumberOfPayments from LoanYears and LoanMonths, as the cells of the R table need it.
void UseLoanLength();

// The payment at rate step c on the amount at step a over NumberOfPayments payments,
// into PIPayment; CalcState 0, or 1 with PIPayment unchanged when the rate is 100 % or
// more.
void AmountStepPayment(int c, int a);
// The payment at rate step c on LoanAmount over the length at step k: NumberOfPayments
// becomes that length's count and PIPayment its payment; PIPayment 0 for an empty length
// or a rate of 100 % or more.
void TermStepPayment(int c, int k);

// The screens' layouts of LoanTerms; the Y screen's probe is left in PIPayment.
ColumnLayout RateAmountScreenLayout();
ColumnLayout RateTermScreenLayout();

// The grids of LoanTerms, with PIPayment, NumberOfPayments and CalcState left as the
// screen's cells, computed row by row and column by column, leave them.
ComparisonGrid RateAmountGrid(int rows, ColumnLayout layout);
ComparisonGrid RateTermGrid(int rows, ColumnLayout layout);

}  // namespace orv
