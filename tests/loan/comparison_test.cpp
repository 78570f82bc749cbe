// The comparison tables' cells: payments against a separate exact decimal model, the
// rates of 100 % or more, the length steps with months borrowing from years, and the
// column layouts the screens choose.
#include <gtest/gtest.h>

#include <random>

#include "loan/analysis_state.h"
#include "loan/comparison_state.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/schedule_engine.h"
#include "support/comparison_terms.h"

namespace orv {
namespace {

using test::Enter;
using test::R;
using Terms = test::ComparisonTerms;

// Cells are compared as text with two decimals, so an expected payment is written in plain cents
// and never has to pass through Real48 itself.
std::string Money(Real48 v) {
  return v.ToFixed(2);
}

TEST(AmountStepPayment, CellsAgainstTheExactModel) {
  struct Case {
    const char* name;
    Terms terms;
    // c counts rate increments and a counts amount increments. The first narrow probe at 15, 24 is
    // 6 + 15 x 0.25 = 9.75 % on 50,000 + 24 x 5,000 = 170,000.
    int c, a;
    const char* payment;
  } cases[] = {
      {"the worked loan", {"100000", "10", 30, 0, 12, "5000", "1"}, 0, 0, "877.57"},
      {"2,600 weekly payments", {"250000", "7.25", 50, 0, 52, "5000", "1"}, 0, 0, "358.13"},
      {"narrow report's first probe", {"50000", "6", 30, 0, 12, "5000", "0.25"}, 15, 24, "1460.56"},
      {"narrow report's second probe",
       {"50000", "6", 30, 0, 12, "5000", "0.25"},
       13,
       24,
       "1398.55"},
      {"just below 100 %", {"1000", "99.999", 1, 0, 12, "100", "1"}, 0, 0, "135.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(c.terms);
    // AmountStepPayment takes the number of payments from LoanTerms, so the length must be turned
    // into a count before the cell is asked for.
    UseLoanLength();
    // Set beforehand, so that the Done checked below does not rest on what an earlier case left
    // behind.
    CalcState = 7;
    AmountStepPayment(c.c, c.a);
    EXPECT_EQ(CalcState, Calc::Done);
    EXPECT_EQ(Money(LoanTerms.PIPayment), c.payment);
  }
}

// Cells asked for in a jumbled order, so remembered factors are reused and replaced,
// against the payment from a plain loop of n Real48 products.
TEST(AmountStepPayment, RepeatedCellsMatchThePlainProduct) {
  // The length of zero is never used: the loop sets NumberOfPayments itself. The highest rate is
  // 3.125 + 29 x 0.875 = 28.5 %, so each cell has a payment.
  Enter({"123456.78", "3.125", 0, 0, 52, "7777.77", "0.875"});
  std::mt19937 random(11);
  for (int k = 0; k < 400; ++k) {
    const int c = static_cast<int>(random() % 30), a = static_cast<int>(random() % 25);
    // One of 1, 651, 1301 or 1951 payments; so few lengths make the same rate and count come up
    // again among other cells.
    const int n = 1 + static_cast<int>(random() % 4) * 650;
    LoanTerms.NumberOfPayments = n;
    AmountStepPayment(c, a);
    // Percent a year to a fraction a payment: step 1 is 4 %, and 4 / 5200 is about 0.00077.
    const Real48 i = RateAtStep(c) / Real48(52 * 100);
    Real48 w = 1;
    // Real48 rounds after each product, and the check below is for equality, so the power is built
    // by repeated multiplication and not by a closed formula.
    for (int p = 0; p < n; ++p) w = (Real48(1) + i) * w;
    const Real48 f = i / (Real48(1) - Real48(1) / w);
    ASSERT_EQ(LoanTerms.PIPayment, RoundCents(AmountAtStep(a) * f)) << c << " " << a << " " << n;
  }
}

TEST(AmountStepPayment, RateOf100PercentLeavesThePaymentAlone) {
  Enter({"1000", "95", 1, 0, 12, "100", "1"});
  UseLoanLength();
  // 95 + 4 x 1 = 99 %, the last whole step that still has a payment.
  AmountStepPayment(4, 0);
  ASSERT_EQ(CalcState, Calc::Done);
  const Real48 at99 = LoanTerms.PIPayment;
  AmountStepPayment(5, 3);  // 95 + 5 x 1 = 100
  EXPECT_EQ(CalcState, Calc::RateTooHigh);
  // Step 3 also asks for a larger amount, so an unchanged payment shows that nothing was stored
  // for the refused rate.
  EXPECT_EQ(LoanTerms.PIPayment, at99);
}

TEST(TermStepPayment, LengthCountsAndEmptyCells) {
  Enter({"100000", "10", 10, 6, 26, "0", "95", 0, 8});
  TermStepPayment(0, 0);
  EXPECT_EQ(LoanTerms.NumberOfPayments, 273);  // 260 + 156 / 12 rounded up
  EXPECT_EQ(Money(LoanTerms.PIPayment), "592.30");
  TermStepPayment(1, 2);  // 105 %: no payment, but the length is counted
  EXPECT_TRUE(LoanTerms.PIPayment.IsZero());
  // 126 months less 2 x 8 is 110, which gives 234 + 5 = 239 payments.
  EXPECT_EQ(LoanTerms.NumberOfPayments, 26 * 9 + 5);  // 9 years 2 months: 52 / 12 rounded up
  // A marker count: unlike a rate that is too high, a length that has run out must leave
  // NumberOfPayments untouched.
  LoanTerms.NumberOfPayments = 5;
  TermStepPayment(0, 16);  // 10 y 6 m less 128 months is below zero
  EXPECT_TRUE(LoanTerms.PIPayment.IsZero());
  EXPECT_EQ(LoanTerms.NumberOfPayments, 5);
}

TEST(LengthAtStep, MonthsBorrowFromYearsAndLengthsEndAtZero) {
  struct Case {
    int years, months, decrementYears, decrementMonths, step;
    int wantYears, wantMonths;
    // Years and months are each padded to two places, so both forms of heading are seven
    // characters wide.
    const char* heading;  // "" for an empty length
  } cases[] = {
      {30, 0, 10, 0, 0, 30, 0, " 30 Yrs"}, {30, 0, 10, 0, 2, 10, 0, " 10 Yrs"},
      {30, 0, 10, 0, 3, 0, 0, ""},         {30, 0, 10, 0, 4, 0, 0, ""},
      {10, 6, 0, 8, 1, 9, 10, " 9Y 10M"},  {10, 6, 0, 8, 2, 9, 2, " 9Y  2M"},
      {29, 6, 0, 0, 5, 29, 6, "29Y  6M"},  {0, 6, 0, 8, 1, 0, 0, ""},
      {1, 0, 0, 12, 1, 0, 0, ""},          {2, 1, 1, 1, 1, 1, 0, "  1 Yrs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.years << "y" << c.months << "m less " << c.step << " x "
                                    << c.decrementYears << "y" << c.decrementMonths << "m");
    // Only the length and its decrement matter here; the amount, rate and increments are fillers.
    Enter({"1000", "10", c.years, c.months, 12, "1", "1", c.decrementYears, c.decrementMonths});
    const StepLength length = LengthAtStep(c.step);
    EXPECT_EQ(length.years, c.wantYears);
    EXPECT_EQ(length.months, c.wantMonths);
    // An empty length has no heading to compare, so only its zeros and Empty() are checked.
    if (*c.heading) {
      EXPECT_EQ(LengthHeading(length), c.heading);
    }
    EXPECT_EQ(length.Empty(), !*c.heading);
  }
}

TEST(ScreenLayouts, ColumnsByTheSizeOfTheTable) {
  struct Case {
    const char* name;
    Terms terms;
    bool term;
    // The million is inclusive: 940,000 + 6 x 10,000 keeps six columns, while 950,000 + 60,000
    // drops to five wider ones. The last case borrows as much as the one before it, yet gets the
    // layout of the smallest payments, because a rate of 100 % yields no payment to measure.
    int count, width;
  } cases[] = {
      {"six increments past a million", {"950000", "10", 30, 0, 12, "10000", "1"}, false, 5, 14},
      {"six increments reach a million", {"940000", "10", 30, 0, 12, "10000", "1"}, false, 6, 11},
      {"payments below 10,000", {"100000", "10", 30, 0, 12, "0", "0.5", 5}, true, 7, 10},
      {"payments below 100,000", {"1000000", "10", 30, 0, 12, "0", "0.5", 5}, true, 6, 11},
      {"larger payments", {"10000000", "10", 30, 0, 12, "0", "0.5", 5}, true, 5, 14},
      {"probe at 100 %", {"10000000", "90", 30, 0, 12, "0", "1", 5}, true, 7, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(c.terms);
    const ColumnLayout layout = c.term ? RateTermScreenLayout() : RateAmountScreenLayout();
    EXPECT_EQ(layout.count, c.count);
    EXPECT_EQ(layout.width, c.width);
  }
}

}  // namespace
}  // namespace orv
