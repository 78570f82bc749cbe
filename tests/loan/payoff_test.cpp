// The loan payoff calculation: the figures, the overpaid outcome on both sides of its
// rounding boundary, and a loan grown beyond the range of the 6-byte real. Expected
// figures come from a separate exact model of the 6-byte arithmetic.
#include <gtest/gtest.h>

#include <string>

#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/payoff_state.h"
#include "loan/schedule_state.h"
#include "support/real_text.h"

namespace orv {
namespace {

using test::R;

TEST(Payoff, Table) {
  struct Case {
    const char *amount, *rate;
    int perYear, made;
    const char* payment;
    int state;
    std::string payoff, interest;  // as shown, width 15; empty when not shown
  };
  const Case cases[] = {
      // Each payment covers exactly the interest.
      {"100000", "12", 12, 12, "1000", Payoff::Shown, "     100,000.00", "      12,000.00"},
      // No payment: the loan grows by twelve periods of interest.
      {"100000", "12", 12, 12, "0", Payoff::Shown, "     112,682.50", "      12,682.50"},
      {"100000", "8.5", 12, 60, "768.91", Payoff::Shown, "      95,490.53", "      41,625.13"},
      // -0.01508 rounds to 0.00 and is a payoff; -0.01513 rounds to -0.01: overpaid.
      {"101", "0.039", 12, 2, "50.51", Payoff::Shown, "           0.00", "           0.02"},
      {"100", "0.039", 12, 2, "50.01", Payoff::Overpaid, "", ""},
      {"100000", "10", 12, 12, "100000", Payoff::Overpaid, "", ""},
      // (1 + i)^k passes 1.7e38 after about 127 years at 99.999 % a year.
      {"100000", "99.999", 1, 2600, "0", Payoff::TooLarge, "", ""},
      {"100000", "99.999", 1, 2600, "100000", Payoff::TooLarge, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " at " + c.rate + ", " + std::to_string(c.made) + " of " +
                 c.payment + " made");
    ResetLoanState();
    auto& t = LoanTerms;
    t.LoanAmount = R(c.amount);
    t.AnnualRate = R(c.rate);
    t.PaymentsPerYear = static_cast<std::uint8_t>(c.perYear);
    t.NumberOfPayments = c.made;
    t.PIPayment = R(c.payment);
    CalculatePayoff();
    EXPECT_EQ(PayoffState, c.state);
    if (c.state == Payoff::Shown) {
      EXPECT_EQ(FormatReal(PayoffAmount, 15, 2, ' '), c.payoff);
      EXPECT_EQ(FormatReal(TotalInterest, 15, 2, ' '), c.interest);
    }
  }
}

TEST(Payoff, JustInsideTheRangeIsShownAsItsText) {
  // 99.999 % once a year for 100 years stays in range; the payoff is wider than its field.
  ResetLoanState();
  auto& t = LoanTerms;
  t.LoanAmount = 100000;
  t.AnnualRate = R("99.999");
  t.PaymentsPerYear = 1;
  t.NumberOfPayments = 100;
  CalculatePayoff();
  EXPECT_EQ(PayoffState, Payoff::Shown);
  EXPECT_EQ(FormatReal(PayoffAmount, 15, 2, ' '), std::string(15, '*'));
}

}  // namespace
}  // namespace orv
