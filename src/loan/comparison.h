// The rate comparison tables as values: the P and I payment of one cell of the
// rates-against-amounts table (R) and of the rates-against-lengths table (Y), the rates,
// amounts and lengths of their steps, the column layouts the screens choose and whole
// grids, all from the terms given. Shared by the screens, the printed reports and the
// command-line commands. The procedures on LoanTerms are in loan/comparison_state.h.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "loan/loan_terms.h"
#include "loan/real48.h"

namespace orv {

// CalcState of a cell whose rate is 100 % or more: no payment.
namespace Calc {
constexpr std::uint8_t RateTooHigh = 1;
}  // namespace Calc

// (step * RateIncrement) + AnnualRate.
Real48 RateAtStep(const LoanTermsRecord& terms, int step);
// Whether a rate has no payment in the tables: 100 % or more.
bool RateOutOfTable(Real48 rate);
// (step * LoanIncrement) + LoanAmount.
Real48 AmountAtStep(const LoanTermsRecord& terms, int step);

// A length of loan at a decrement step: years and months less step decrements, months
// below zero borrowing from the years, a length below zero becoming 0 years 0 months.
struct StepLength {
  std::int16_t years = 0, months = 0;
  bool belowZero = false;  // the years fell below zero (the length is then empty)
  bool Empty() const { return years == 0 && months == 0; }
};
StepLength LengthAtStep(const LoanTermsRecord& terms, std::int16_t years, std::int16_t months,
                        int step);
// The length at a step from LoanYears and LoanMonths.
StepLength LengthAtStep(const LoanTermsRecord& terms, int step);
// The 7-character heading of a non-empty length: "29Y  6M", or " 30 Yrs" for whole years.
std::string LengthHeading(StepLength length);

// The payment per unit of loan at rate step c over n payments, i / (1 - 1 / (1 + i)^n);
// nullopt when the rate is 100 % or more. A cell's payment is PaymentOfFactor(amount, f).
std::optional<Real48> RateStepFactor(const LoanTermsRecord& terms, int c, std::int32_t n);
Real48 PaymentOfFactor(Real48 amount, Real48 factor);

// The payment at rate step c on the amount at step a over NumberOfPayments payments;
// nullopt when the rate is 100 % or more.
std::optional<Real48> AmountStepPayment(const LoanTermsRecord& terms, int c, int a);
// The cell at rate step c on LoanAmount over the length at step k: the length's number of
// payments (none for an empty length) and the payment, 0 for an empty length or a rate of
// 100 % or more.
struct TermStep {
  std::optional<std::int32_t> NumberOfPayments;
  Real48 PIPayment;
};
TermStep TermStepPayment(const LoanTermsRecord& terms, int c, int k);
// The payments at rate step c on LoanAmount over each length (nullopt: an empty length or
// a rate of 100 % or more), with one compound-factor loop for all the lengths.
std::vector<std::optional<Real48>> TermRowPayments(const LoanTermsRecord& terms, int c,
                                                   std::span<const StepLength> lengths);
// TermRowPayments of rate steps 0 to rows - 1, with the loops of the rates run together.
std::vector<std::vector<std::optional<Real48>>> TermGridPayments(
    const LoanTermsRecord& terms, int rows, std::span<const StepLength> lengths);

// A table's amount or length columns: how many, and the width of each.
struct ColumnLayout {
  int count, width;
};
// The R screen: 5 columns of 14 when six loan increments take the amount past 1,000,000,
// else 6 of 11.
ColumnLayout RateAmountScreenLayout(const LoanTermsRecord& terms);
// The Y screen, by the payment of TermStepPayment(13, 0): 7 of 10 below 10,000, 6 of 11
// below 100,000, else 5 of 14.
ColumnLayout RateTermScreenLayout(const LoanTermsRecord& terms);

// A whole table as its screen shows it, for any number of rate rows and columns (the
// screens use 13 or 14 rows and their layouts; the command line may ask for more).
struct ComparisonGrid {
  ColumnLayout layout{};
  std::vector<std::optional<Real48>> rates;               // nullopt: 100 % or more
  std::vector<Real48> amounts;                            // R: the amount of each column
  std::vector<StepLength> lengths;                        // Y: the length of each column
  std::vector<std::vector<std::optional<Real48>>> cells;  // nullopt: an empty cell
};
ComparisonGrid RateAmountGrid(const LoanTermsRecord& terms, int rows, ColumnLayout layout);
ComparisonGrid RateTermGrid(const LoanTermsRecord& terms, int rows, ColumnLayout layout);

// The screen texts of a grid: a rate in 6 characters (blanks for nullopt), a column
// heading and a cell in the column width.
std::string RateText(const std::optional<Real48>& rate);
std::string ColumnHeading(const ComparisonGrid& grid, int column);
std::string CellText(const std::optional<Real48>& payment, int width);

}  // namespace orv
