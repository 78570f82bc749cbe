// The rate comparison tables: the P and I payment of one cell of the rates-against-amounts
// table (R) and of the rates-against-lengths table (Y), the rates, amounts and lengths of
// their steps, and the column layouts the screens choose. Shared by the screens, the
// printed reports and the command-line commands. No screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "loan/real48.h"

namespace orv {

// CalcState of a cell whose rate is 100 % or more: no payment.
namespace Calc {
constexpr std::uint8_t RateTooHigh = 1;
}  // namespace Calc

// (step * RateIncrement) + AnnualRate.
Real48 RateAtStep(int step);
// Whether a rate has no payment in the tables: 100 % or more.
bool RateOutOfTable(Real48 rate);
// (step * LoanIncrement) + LoanAmount.
Real48 AmountAtStep(int step);

// A length of loan at a decrement step: years and months less step decrements, months
// below zero borrowing from the years, a length below zero becoming 0 years 0 months.
struct StepLength {
  std::int16_t years = 0, months = 0;
  bool belowZero = false;  // the years fell below zero (the length is then empty)
  bool Empty() const { return years == 0 && months == 0; }
};
StepLength LengthAtStep(std::int16_t years, std::int16_t months, int step);
// The length at a step from LoanYears and LoanMonths.
StepLength LengthAtStep(int step);
// The 7-character heading of a non-empty length: "29Y  6M", or " 30 Yrs" for whole years.
std::string LengthHeading(StepLength length);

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

// A table's amount or length columns: how many, and the width of each.
struct ColumnLayout {
  int count, width;
};
// The R screen: 5 columns of 14 when six loan increments take the amount past 1,000,000,
// else 6 of 11.
ColumnLayout RateAmountScreenLayout();
// The Y screen, by the payment of TermStepPayment(13, 0): 7 of 10 below 10,000, 6 of 11
// below 100,000, else 5 of 14.
ColumnLayout RateTermScreenLayout();

// A whole table as its screen shows it, for any number of rate rows and columns (the
// screens use 13 or 14 rows and their layouts; the command line may ask for more). Cells
// are computed row by row and within a row column by column, so PIPayment and
// NumberOfPayments end as the screen leaves them.
struct ComparisonGrid {
  ColumnLayout layout{};
  std::vector<std::optional<Real48>> rates;               // nullopt: 100 % or more
  std::vector<Real48> amounts;                            // R: the amount of each column
  std::vector<StepLength> lengths;                        // Y: the length of each column
  std::vector<std::vector<std::optional<Real48>>> cells;  // nullopt: an empty cell
};
ComparisonGrid RateAmountGrid(int rows, ColumnLayout layout);
ComparisonGrid RateTermGrid(int rows, ColumnLayout layout);

// The screen texts of a grid: a rate in 6 characters (blanks for nullopt), a column
// heading and a cell in the column width.
std::string RateText(const std::optional<Real48>& rate);
std::string ColumnHeading(const ComparisonGrid& grid, int column);
std::string CellText(const std::optional<Real48>& payment, int width);

}  // namespace orv
