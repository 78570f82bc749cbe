// The mortgage part analysis calculations: each item solved from the other three, the
// outcomes that report instead of a result, the payment count of a length, and the
// length count's jumps over repeating periods against a plain period-by-period count.
// Expected figures come from a separate exact model of the 6-byte arithmetic.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "loan/analysis_state.h"
#include "loan/compound_factor.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/period_math.h"
#include "loan/schedule_state.h"
#include "support/real_text.h"

namespace orv {
namespace {

using test::R;

struct Entry {
  const char* amount;
  const char* rate;
  int years, months, perYear;
  const char* payment;
};

void Enter(const Entry& e) {
  ResetLoanState();
  auto& t = LoanTerms;
  t.LoanAmount = R(e.amount);
  t.AnnualRate = R(e.rate);
  t.LoanYears = static_cast<std::int16_t>(e.years);
  t.LoanMonths = static_cast<std::int16_t>(e.months);
  t.PaymentsPerYear = static_cast<std::uint8_t>(e.perYear);
  t.PIPayment = R(e.payment);
}

// The solved item as the result screen writes it.
std::string Solved(char item) {
  const auto& t = LoanTerms;
  switch (item) {
    case 'O':
      return FormatReal(t.LoanAmount, 13, 2, ' ');
    case 'P':
      return FormatReal(t.PIPayment, 13, 2, ' ');
    case 'I':
      return t.AnnualRate > 99.999_r ? "100+" : FormatReal(t.AnnualRate, 6, 3, ' ');
    default: {
      LoanLength length = LengthOfPayments(t.NumberOfPayments, t.PaymentsPerYear);
      return std::to_string(length.years) + "y" + std::to_string(length.months) + "m";
    }
  }
}

TEST(MortgagePart, SolvesEachItem) {
  struct Case {
    char item;
    Entry entry;
    int state;
    std::string solved;    // empty: not checked
    std::string interest;  // total interest, width 15; empty: not written
    int payments;
  };
  const Case cases[] = {
      {'P', {"100000", "10", 1, 0, 12, "0"}, 0, "     8,791.59", "       5,499.08", 12},
      {'I', {"100000", "0", 1, 0, 12, "8791.59"}, 0, "10.000", "       5,499.08", 12},
      {'I', {"99999.36", "0", 30, 0, 12, "699.21"}, 0, " 7.500", "     151,716.24", 360},
      {'O', {"0", "7.5", 30, 0, 12, "699.21"}, 0, "    99,999.36", "     151,716.24", 360},
      // The payment only covers the interest: the balance never falls.
      {'L', {"100000", "12", 0, 0, 12, "1000"}, 1, "", "", 0},
      // A payment of the whole amount leaves the first period's interest for a second.
      {'L', {"100000", "10", 0, 0, 12, "100000"}, 0, "0y2m", "     100,000.00", 2},
      // 382 payments at 26 a year: 14 years and 18 payments, which are 8.3 months.
      {'L', {"100000", "10", 0, 0, 26, "500"}, 0, "14y9m", "      91,000.00", 382},
      // Below loan / n the rate would be under 0.001 %.
      {'I', {"100000", "0", 10, 0, 12, "800"}, 2, " 0.001", "", 120},
      // The payment a loan amount each period needs 100 % a year or more.
      {'I', {"100000", "0", 1, 0, 12, "100000"}, 0, "100+", "   1,100,000.00", 12},
      // Both pass the lowest-rate test, but their rates round to 0.000.
      {'I', {"1613.60", "0", 22, 10, 2, "35.08"}, 2, " 0.001", "", 46},
      {'I', {"1000000", "0", 2, 3, 6, "71428.96"}, 2, " 0.001", "", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.item) + " " + c.entry.amount + " " + c.entry.payment);
    Enter(c.entry);
    TotalInterest = 0;
    SolveMortgagePart(c.item);
    EXPECT_EQ(CalcState, c.state);
    if (!c.solved.empty()) {
      EXPECT_EQ(Solved(c.item), c.solved);
    }
    if (c.interest.empty()) {
      EXPECT_EQ(TotalInterest, Real48());
    } else {
      EXPECT_EQ(FormatReal(TotalInterest, 15, 2, ' '), c.interest);
    }
    if (c.payments != 0) {
      EXPECT_EQ(LoanTerms.NumberOfPayments, c.payments);
    }
  }
}

TEST(MortgagePart, PaymentCountRoundsAPartYearUp) {
  struct Case {
    int perYear, years, months, payments;
  } cases[] = {{26, 1, 6, 39}, {52, 0, 1, 5}, {12, 30, 0, 360},   {2, 22, 10, 46},
               {6, 2, 3, 14},  {1, 0, 1, 1},  {52, 49, 12, 2600}, {3, 0, 5, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(PaymentCount(c.perYear, c.years, c.months), c.payments)
        << c.perYear << " a year, " << c.years << " y " << c.months << " m";
}

TEST(MortgagePart, LengthOfPaymentsCountsPartMonthsAndCarries) {
  struct Case {
    int payments, perYear, years, months;
  } cases[] = {{382, 26, 14, 9}, {39, 26, 1, 6}, {360, 12, 30, 0}, {13, 12, 1, 1},
               {51, 52, 1, 0},   {1, 52, 0, 1},  {5, 6, 0, 10},    {7, 4, 1, 9}};
  for (const Case& c : cases) {
    LoanLength length = LengthOfPayments(c.payments, c.perYear);
    EXPECT_EQ(length.years, c.years) << c.payments << " at " << c.perYear;
    EXPECT_EQ(length.months, c.months) << c.payments << " at " << c.perYear;
  }
}

TEST(MortgagePart, RateShowsThreeDecimalsAndRefinesToThePayment) {
  // The refined rate is not rounded again; its payment is the entered one.
  Enter({"100000", "0", 30, 0, 12, "699.21"});
  SolveMortgagePart('I');
  ASSERT_EQ(CalcState, 0);
  Real48 i = PeriodRateOf(LoanTerms.AnnualRate, 12);
  EXPECT_EQ(RoundCents(PaymentFactor(i, CompoundFactorOf(i, 360)) * LoanTerms.LoanAmount),
            R("699.21"));
  EXPECT_EQ(FormatReal(LoanTerms.AnnualRate, 6, 3, ' '), " 7.500");
  EXPECT_NE(LoanTerms.AnnualRate, 7.5_r);
}

// The count of the length of loan, one period at a time, as a reference.
std::int64_t PlainCount(Real48 amount, Real48 i, Real48 payment) {
  Real48 b = amount;
  for (std::int64_t k = 1;; ++k) {
    Real48 next = (b + RoundCents(b * i)) - payment;
    if (next >= amount || !(next < b)) return -1;
    b = next;
    if (b <= payment) return k + 1;
  }
}

TEST(MortgagePart, LengthJumpsCountLikeThePlainCount) {
  // Payments a little above the first period's interest give long counts with long runs
  // of repeating periods; odd payments with sub-cent parts exercise the roundings.
  std::mt19937 random(20240611);
  const int perYear[] = {1, 2, 3, 4, 6, 12, 24, 26, 52};
  for (int trial = 0; trial < 60; ++trial) {
    int ppy = perYear[random() % 9];
    Real48 amount = Real48::FromInt(1000 + random() % 5000000) / 100;
    Real48 rate = Real48::FromInt(1 + random() % 20000) / 1000;
    Real48 i = PeriodRateOf(rate, ppy);
    Real48 interest = RoundCents(amount * i);
    Real48 step = Int(amount / Real48::FromInt(500 + random() % 20000) * 1000) / 1000;
    Real48 payment = interest + step + Real48::FromInt(1 + random() % 9) / 1000;
    if (payment > amount) payment = amount;
    SCOPED_TRACE(amount.ToFixed(2) + " at " + rate.ToFixed(3) + " % " + std::to_string(ppy) +
                 " a year, payment " + payment.ToFixed(3));
    Enter({"1", "1", 0, 0, ppy, "1"});
    LoanTerms.LoanAmount = amount;
    LoanTerms.AnnualRate = rate;
    LoanTerms.PIPayment = payment;
    SolveMortgagePart('L');
    std::int64_t expected = PlainCount(amount, i, payment);
    if (expected < 0) {
      EXPECT_EQ(CalcState, 1);
    } else {
      ASSERT_EQ(CalcState, 0);
      EXPECT_EQ(LoanTerms.NumberOfPayments, expected);
    }
  }
}

TEST(MortgagePart, LengthCountEndsOnExtremeEntries) {
  // About 42 million periods when counted one by one: the largest loan at the lowest
  // rate, weekly, with a payment one cent above the first week's interest.
  Enter({"99999999.99", "0.001", 0, 0, 52, "19.24"});
  SolveMortgagePart('L');
  ASSERT_EQ(CalcState, 0);
  EXPECT_GT(LoanTerms.NumberOfPayments, 40000000);
  EXPECT_EQ(FormatReal(Real48(LoanTerms.NumberOfPayments), 5, 0, ' '), "*****");
  // A payment above the interest by less than half the balance's precision never
  // lowers it.
  Enter({"99999999.99", "0.001", 0, 0, 52, "19.23001"});
  SolveMortgagePart('L');
  EXPECT_EQ(CalcState, 1);
}

// The compound factor, against the product loop written out with the general operator.
TEST(CompoundFactor, IsTheProductLoopPeriodByPeriod) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 400; ++trial) {
    // Period rates from 0.001 % a year weekly to 99.999 % once a year, and some exact
    // binary ones whose products hit rounding ties.
    Real48 i = trial % 4 == 0 ? Real48::FromInt(1 + random() % 64) / 1024
                              : Real48::FromInt(1 + random() % 99999) /
                                    Real48::FromInt(100000 * (1 + random() % 52));
    int n = static_cast<int>(random() % 2601);
    Real48 plain = 1;
    for (int k = 0; k < n && !plain.IsOverflow(); ++k) plain = (1 + i) * plain;
    ASSERT_EQ(CompoundFactorOf(i, n), plain) << i.ToFixed(12) << " over " << n;
  }
  EXPECT_TRUE(CompoundFactorOf(R("0.99999"), 2600).IsOverflow());
  EXPECT_FALSE(CompoundFactorOf(R("0.99999"), 100).IsOverflow());
  EXPECT_EQ(CompoundFactorOf(R("0.5"), 3), R("3.375"));
  EXPECT_EQ(CompoundFactorOf(R("-0.5"), 3), R("0.125"));
  EXPECT_EQ(CompoundFactorOf(R("0"), 2600), Real48(1));
}

}  // namespace
}  // namespace orv
