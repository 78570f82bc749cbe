// Every cell's payment is formed one Real48 operation at a time in the tables' fixed
// order, with the compound factor of n multiplications (the shared loop of
// compound_factor.h).
#include "loan/comparison.h"

#include <array>

#include "loan/analysis.h"
#include "loan/compound_factor.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"

namespace orv {

namespace {

// The tables ask for the same factor many times (a report once per amount for each of its
// rates). The factor depends only on i and n, so a small memo of the loop's results gives
// exactly the bits the loop would.
Real48 MemoCompoundFactor(Real48 i, std::int32_t n) {
  struct Entry {
    Real48 i, w;
    std::int32_t n = -1;
  };
  static std::array<Entry, 64> memo;
  const Real48::Bytes b = i.ToBytes();
  const unsigned slot = (b[1] ^ (b[2] * 7U) ^ (b[3] * 31U) ^ b[5] ^ static_cast<unsigned>(n)) % 64U;
  Entry& e = memo[slot];
  if (e.n != n || !(e.i == i)) e = {i, CompoundFactorOf(i, n), n};
  return e.w;
}

// RoundCents(amount * f), f = i / (1 - 1 / w) with i the period rate and w = (1 + i)^n.
Real48 PaymentOf(Real48 rate, Real48 amount, std::int32_t n) {
  const auto& t = LoanTerms;
  const Real48 i = PeriodRateOf(rate, t.PaymentsPerYear);
  const Real48 w = MemoCompoundFactor(i, n);
  return RoundCents(amount * PaymentFactor(i, w));
}

std::string TwoDigits(int v) {
  return FormatReal(Real48(v), 2, 0, ' ');
}

}  // namespace

Real48 RateAtStep(int step) {
  const auto& t = LoanTerms;
  return (Real48(step) * t.RateIncrement) + t.AnnualRate;
}

bool RateOutOfTable(Real48 rate) {
  static const Real48 full = 100;
  return rate >= full;
}

Real48 AmountAtStep(int step) {
  const auto& t = LoanTerms;
  return (Real48(step) * t.LoanIncrement) + t.LoanAmount;
}

StepLength LengthAtStep(std::int16_t years, std::int16_t months, int step) {
  const auto& t = LoanTerms;
  auto y = static_cast<std::int16_t>(years - step * t.DecrementYears);
  auto m = static_cast<std::int16_t>(months - step * t.DecrementMonths);
  while (m < 0) {
    m = static_cast<std::int16_t>(m + 12);
    --y;
  }
  if (y < 0) return {.belowZero = true};
  return {.years = y, .months = m};
}

StepLength LengthAtStep(int step) {
  return LengthAtStep(LoanTerms.LoanYears, LoanTerms.LoanMonths, step);
}

std::string LengthHeading(StepLength length) {
  std::string text = length.months != 0 ? "" : " ";
  text.append(TwoDigits(length.years));
  if (length.months == 0) return text.append(" Yrs");
  return text.append("Y ").append(TwoDigits(length.months)).append("M");
}

void UseLoanLength() {
  auto& t = LoanTerms;
  t.NumberOfPayments = PaymentCount(t.PaymentsPerYear, t.LoanYears, t.LoanMonths);
}

void AmountStepPayment(int c, int a) {
  auto& t = LoanTerms;
  CalcState = Calc::Done;
  const Real48 rate = RateAtStep(c);
  if (RateOutOfTable(rate)) {
    CalcState = Calc::RateTooHigh;
    return;
  }
  t.PIPayment = PaymentOf(rate, AmountAtStep(a), t.NumberOfPayments);
}

void TermStepPayment(int c, int k) {
  auto& t = LoanTerms;
  const StepLength length = LengthAtStep(k);
  if (length.Empty()) {
    t.PIPayment = 0;
    return;
  }
  t.NumberOfPayments = PaymentCount(t.PaymentsPerYear, length.years, length.months);
  const Real48 rate = RateAtStep(c);
  t.PIPayment = RateOutOfTable(rate) ? Real48() : PaymentOf(rate, t.LoanAmount, t.NumberOfPayments);
}

ColumnLayout RateAmountScreenLayout() {
  static const Real48 million = 1000000;
  const auto& t = LoanTerms;
  // Six increments, although the widest amount shown is five increments up.
  const bool wide = t.LoanAmount + (t.LoanIncrement * Real48(6)) > million;
  return wide ? ColumnLayout{5, 14} : ColumnLayout{6, 11};
}

ColumnLayout RateTermScreenLayout() {
  static const Real48 tenThousand = 10000, hundredThousand = 100000;
  TermStepPayment(13, 0);
  const Real48 probe = LoanTerms.PIPayment;
  if (probe < tenThousand) return {7, 10};
  if (probe < hundredThousand) return {6, 11};
  return {5, 14};
}

namespace {

// Adds row r's rate (none from 100 % up) to the grid and gives back the row's cells to fill.
std::vector<std::optional<Real48>>& StartRateRow(ComparisonGrid& grid, int r) {
  const Real48 rate = RateAtStep(r);
  grid.rates.push_back(RateOutOfTable(rate) ? std::nullopt : std::optional(rate));
  return grid.cells.emplace_back();
}

}  // namespace

ComparisonGrid RateAmountGrid(int rows, ColumnLayout layout) {
  ComparisonGrid grid;
  grid.layout = layout;
  for (int j = 0; j < layout.count; ++j) grid.amounts.push_back(AmountAtStep(j));
  for (int r = 0; r < rows; ++r) {
    auto& row = StartRateRow(grid, r);
    for (int j = 0; j < layout.count; ++j) {
      UseLoanLength();
      AmountStepPayment(r, j);
      row.push_back(CalcState == Calc::Done ? std::optional(LoanTerms.PIPayment) : std::nullopt);
    }
  }
  return grid;
}

ComparisonGrid RateTermGrid(int rows, ColumnLayout layout) {
  ComparisonGrid grid;
  grid.layout = layout;
  for (int k = 0; k < layout.count; ++k) grid.lengths.push_back(LengthAtStep(k));
  for (int r = 0; r < rows; ++r) {
    auto& row = StartRateRow(grid, r);
    for (int k = 0; k < layout.count; ++k) {
      TermStepPayment(r, k);
      const Real48 payment = LoanTerms.PIPayment;
      row.push_back(payment > 0 ? std::optional(payment) : std::nullopt);
    }
  }
  return grid;
}

std::string RateText(const std::optional<Real48>& rate) {
  return rate ? FormatReal(*rate, 6, 3, ' ') : std::string(6, ' ');
}

std::string ColumnHeading(const ComparisonGrid& grid, int column) {
  const int width = grid.layout.width;
  if (!grid.amounts.empty()) return FormatReal(grid.amounts[column], width, 2, ' ');
  const StepLength length = grid.lengths[column];
  if (length.Empty()) return std::string(width, ' ');
  std::string text(width > 7 ? width - 7 : 0, ' ');
  return text.append(LengthHeading(length));
}

std::string CellText(const std::optional<Real48>& payment, int width) {
  return payment ? FormatReal(*payment, width, 2, ' ') : std::string(width, ' ');
}

}  // namespace orv
