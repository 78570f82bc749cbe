// Every cell's payment is formed one Real48 operation at a time in the tables' fixed
// order, with the compound factor of n multiplications (the shared loop of
// compound_factor.h). A factor depends only on the rate and n, so cells of one rate share
// it: the amounts of a row use one factor, and the lengths of a row read theirs off one
// loop at rising n, with the same bits as a loop per cell.
#include "loan/comparison.h"

#include <algorithm>
#include <numeric>

#include "loan/compound_factor.h"
#include "loan/number_text.h"
#include "loan/period_math.h"

namespace orv {

namespace {

std::string TwoDigits(int v) {
  return FormatReal(Real48(v), 2, 0, ' ');
}

std::int32_t PaymentsOfLength(const LoanTermsRecord& t, StepLength length) {
  return PaymentCount(t.PaymentsPerYear, length.years, length.months);
}

}  // namespace

// Each rate is worked out from AnnualRate afresh, not from the row before, so rounding does not
// build up down the table.
Real48 RateAtStep(const LoanTermsRecord& t, int step) {
  return (Real48(step) * t.RateIncrement) + t.AnnualRate;
}

bool RateOutOfTable(Real48 rate) {
  static const Real48 full = 100;
  return rate >= full;
}

Real48 AmountAtStep(const LoanTermsRecord& t, int step) {
  return (Real48(step) * t.LoanIncrement) + t.LoanAmount;
}

StepLength LengthAtStep(const LoanTermsRecord& t, std::int16_t years, std::int16_t months,
                        int step) {
  auto y = static_cast<std::int16_t>(years - step * t.DecrementYears);
  auto m = static_cast<std::int16_t>(months - step * t.DecrementMonths);
  // With 30 years 0 months less one step of 2 years 6 months, y is 28 and m is -6; one borrow
  // gives 27 years 6 months. Several steps of months can need more than one borrow, hence the
  // loop.
  while (m < 0) {
    m = static_cast<std::int16_t>(m + 12);
    --y;
  }
  // Years and months stay 0 here, so Empty() holds as it does for a length of exactly zero;
  // belowZero tells the two apart.
  if (y < 0) return {.belowZero = true};
  return {.years = y, .months = m};
}

StepLength LengthAtStep(const LoanTermsRecord& t, int step) {
  return LengthAtStep(t, t.LoanYears, t.LoanMonths, step);
}

std::string LengthHeading(StepLength length) {
  // The leading blank makes up for the shorter whole-year form: 1 + 2 + 4 characters, against 2 +
  // 2 + 2 + 1 with months.
  std::string text = length.months != 0 ? "" : " ";
  text.append(TwoDigits(length.years));
  if (length.months == 0) return text.append(" Yrs");
  return text.append("Y ").append(TwoDigits(length.months)).append("M");
}

std::optional<Real48> RateStepFactor(const LoanTermsRecord& t, int c, std::int32_t n) {
  const Real48 rate = RateAtStep(t, c);
  if (RateOutOfTable(rate)) return std::nullopt;
  const Real48 i = PeriodRateOf(rate, t.PaymentsPerYear);
  return PaymentFactor(i, CompoundFactorOf(i, n));
}

// Rounding to cents comes only here, after the multiplication; the factor stays unrounded because
// many cells share it.
Real48 PaymentOfFactor(Real48 amount, Real48 factor) {
  return RoundCents(amount * factor);
}

// Reads NumberOfPayments as it stands in the terms, so it must already match the loan length;
// RateAmountGrid derives the count itself.
std::optional<Real48> AmountStepPayment(const LoanTermsRecord& t, int c, int a) {
  const std::optional<Real48> f = RateStepFactor(t, c, t.NumberOfPayments);
  if (!f) return std::nullopt;
  return PaymentOfFactor(AmountAtStep(t, a), *f);
}

TermStep TermStepPayment(const LoanTermsRecord& t, int c, int k) {
  const StepLength length = LengthAtStep(t, k);
  if (length.Empty()) return {};
  const std::int32_t n = PaymentsOfLength(t, length);
  const std::optional<Real48> f = RateStepFactor(t, c, n);
  // A rate of 100 % or more still reports its count with a payment of 0, while an empty length
  // reports no count.
  return {.NumberOfPayments = n, .PIPayment = f ? PaymentOfFactor(t.LoanAmount, *f) : Real48()};
}

namespace {

// The payment counts of the lengths, and the columns in rising order of them, for one walk
// of the powers.
struct ColumnsByCount {
  std::vector<std::int32_t> counts;
  std::vector<std::size_t> order;
};

ColumnsByCount ColumnsByCountOf(const LoanTermsRecord& t, std::span<const StepLength> lengths) {
  ColumnsByCount c{std::vector<std::int32_t>(lengths.size()),
                   std::vector<std::size_t>(lengths.size())};
  for (std::size_t k = 0; k < lengths.size(); ++k) c.counts[k] = PaymentsOfLength(t, lengths[k]);
  std::iota(c.order.begin(), c.order.end(), std::size_t{0});
  // Only the column indexes are sorted: counts of 360, 300 and 240 give the order 2, 1, 0, and the
  // caller's columns keep their places.
  std::stable_sort(c.order.begin(), c.order.end(),
                   [&](std::size_t a, std::size_t b) { return c.counts[a] < c.counts[b]; });
  return c;
}

}  // namespace

std::vector<std::optional<Real48>> TermRowPayments(const LoanTermsRecord& t, int c,
                                                   std::span<const StepLength> lengths) {
  std::vector<std::optional<Real48>> payments(lengths.size());
  const Real48 rate = RateAtStep(t, c);
  if (RateOutOfTable(rate)) return payments;
  const Real48 i = PeriodRateOf(rate, t.PaymentsPerYear);
  const ColumnsByCount columns = ColumnsByCountOf(t, lengths);
  CompoundWalk walk(i);
  // A CompoundWalk only moves forward, so the counts must not fall from one pass to the next; a
  // shorter length after a longer one would get the longer one's factor. Equal counts cost no
  // further multiplication. Results go back under the original index k.
  for (std::size_t k : columns.order) {
    if (lengths[k].Empty()) continue;
    payments[k] = PaymentOfFactor(t.LoanAmount, PaymentFactor(i, walk.At(columns.counts[k])));
  }
  return payments;
}

std::vector<std::vector<std::optional<Real48>>> TermGridPayments(
    const LoanTermsRecord& t, int rows, std::span<const StepLength> lengths) {
  std::vector<std::vector<std::optional<Real48>>> payments(
      static_cast<std::size_t>(std::max(rows, 0)),
      std::vector<std::optional<Real48>>(lengths.size()));
  // The rows in the table, each with its period rate and walk.
  std::vector<std::size_t> inTable;
  std::vector<Real48> rates;
  std::vector<CompoundWalk> walks;
  for (int r = 0; r < rows; ++r) {
    const Real48 rate = RateAtStep(t, r);
    if (RateOutOfTable(rate)) continue;
    // Rows without a payment get no walk, so walk j need not belong to row j; inTable[j] gives its
    // row. If the rates were 110, 95 and 80, walks 0 and 1 would belong to rows 1 and 2, and row 0
    // would keep its empty cells.
    inTable.push_back(static_cast<std::size_t>(r));
    // The period rate is kept beside its walk because PaymentFactor needs both the rate and the
    // compound factor.
    rates.push_back(PeriodRateOf(rate, t.PaymentsPerYear));
    walks.emplace_back(rates.back());
  }
  const ColumnsByCount columns = ColumnsByCountOf(t, lengths);
  std::vector<Real48> factors(walks.size());
  for (std::size_t k : columns.order) {
    if (lengths[k].Empty()) continue;
    // Brings all the walks to the same count and overwrites factors, which therefore holds one
    // length at a time. Here too the columns must come in rising order of count.
    CompoundWalk::AtEach(walks, columns.counts[k], factors);
    for (std::size_t j = 0; j < walks.size(); ++j)
      payments[inTable[j]][k] = PaymentOfFactor(t.LoanAmount, PaymentFactor(rates[j], factors[j]));
  }
  return payments;
}

ColumnLayout RateAmountScreenLayout(const LoanTermsRecord& t) {
  static const Real48 million = 1000000;
  // Six increments, although the widest amount shown is five increments up.
  const bool wide = t.LoanAmount + (t.LoanIncrement * Real48(6)) > million;
  // An amount of 900,000 with increments of 20,000 probes 1,020,000 and gets the wide columns; a
  // probe of exactly 1,000,000 keeps the narrow ones.
  return wide ? ColumnLayout{5, 14} : ColumnLayout{6, 11};
}

ColumnLayout RateTermScreenLayout(const LoanTermsRecord& t) {
  static const Real48 tenThousand = 10000, hundredThousand = 100000;
  // The probe is the full loan length thirteen rate steps up. If that cell has no payment it
  // counts as 0, which selects seven columns of 10.
  const Real48 probe = TermStepPayment(t, 13, 0).PIPayment;
  if (probe < tenThousand) return {7, 10};
  if (probe < hundredThousand) return {6, 11};
  return {5, 14};
}

namespace {

// Adds row r's rate (none from 100 % up) to the grid and gives back the row's cells to fill.
std::vector<std::optional<Real48>>& StartRateRow(const LoanTermsRecord& t, ComparisonGrid& grid,
                                                 int r) {
  const Real48 rate = RateAtStep(t, r);
  grid.rates.push_back(RateOutOfTable(rate) ? std::nullopt : std::optional(rate));
  // The reference points into grid.cells and the next row added may move it, so a row has to be
  // filled before this is called again.
  return grid.cells.emplace_back();
}

}  // namespace

ComparisonGrid RateAmountGrid(const LoanTermsRecord& t, int rows, ColumnLayout layout) {
  ComparisonGrid grid;
  grid.layout = layout;
  for (int j = 0; j < layout.count; ++j) grid.amounts.push_back(AmountAtStep(t, j));
  const std::int32_t n = PaymentCount(t.PaymentsPerYear, t.LoanYears, t.LoanMonths);
  for (int r = 0; r < rows; ++r) {
    auto& row = StartRateRow(t, grid, r);
    // One factor serves the whole row, and it is not computed when there are no columns to use it.
    const std::optional<Real48> f = layout.count > 0 ? RateStepFactor(t, r, n) : std::nullopt;
    for (int j = 0; j < layout.count; ++j)
      row.push_back(f ? std::optional(PaymentOfFactor(grid.amounts[j], *f)) : std::nullopt);
  }
  return grid;
}

ComparisonGrid RateTermGrid(const LoanTermsRecord& t, int rows, ColumnLayout layout) {
  ComparisonGrid grid;
  grid.layout = layout;
  for (int k = 0; k < layout.count; ++k) grid.lengths.push_back(LengthAtStep(t, k));
  const auto payments = TermGridPayments(t, rows, grid.lengths);
  for (int r = 0; r < rows; ++r) {
    auto& row = StartRateRow(t, grid, r);
    // Payments that round to zero are shown as empty cells, unlike in RateAmountGrid, which keeps
    // them.
    for (const std::optional<Real48>& payment : payments[static_cast<std::size_t>(r)])
      row.push_back(payment && *payment > 0 ? payment : std::nullopt);
  }
  return grid;
}

std::string RateText(const std::optional<Real48>& rate) {
  return rate ? FormatReal(*rate, 6, 3, ' ') : std::string(6, ' ');
}

std::string ColumnHeading(const ComparisonGrid& grid, int column) {
  const int width = grid.layout.width;
  // The kind of table is told by which list is filled: amounts for one, lengths for the other. The
  // column must be within that list.
  if (!grid.amounts.empty()) return FormatReal(grid.amounts[column], width, 2, ' ');
  const StepLength length = grid.lengths[column];
  if (length.Empty()) return std::string(width, ' ');
  // Right-aligns the 7-character heading: a width of 10 gets 3 blanks in front. Widths below 7 get
  // none, and the heading then runs past the column.
  std::string text(width > 7 ? width - 7 : 0, ' ');
  return text.append(LengthHeading(length));
}

std::string CellText(const std::optional<Real48>& payment, int width) {
  return payment ? FormatReal(*payment, width, 2, ' ') : std::string(width, ' ');
}

}  // namespace orv
