// The payment file name and a row of the payment editor (Check::PaymentFileName and
// Check::GridPayment).
#include "payments/payment_checks.h"

#include "kit/screen.h"
#include "loan/loan_state.h"
#include "loan/schedule_state.h"
#include "payments/payment_file.h"
#include "support/form_fixture.h"

namespace orv::test {
namespace {

// The accepted name holds letters, an underscore, a digit and a hyphen together. A blank entry has
// a message of its own; the other refused names share one.
TEST_F(FormFixture, FileNameCheckTakesOnlyPlainNameCharacters) {
  InstallPaymentChecks();
  // The control character stands last in its string because a hex escape takes in every hex digit
  // that follows it.
  const CheckCase cases[] = {
      {"file name blank", Check::PaymentFileName, 8, 0, "", Msg::NoFileName, ""},
      {"a plain name", Check::PaymentFileName, 8, 0, "LOAN_2-B", 0, "", [] {},
       [] { return PaymentFileName == "LOAN_2-B"; }, Outcome::Next, 'N'},
      {"a way up", Check::PaymentFileName, 8, 0, "../X", Msg::InvalidEntry, ""},
      {"a second extension", Check::PaymentFileName, 8, 0, "A.B", Msg::InvalidEntry, ""},
      {"a folder", Check::PaymentFileName, 8, 0, "A/B", Msg::InvalidEntry, ""},
      {"a blank inside", Check::PaymentFileName, 8, 0, "LO AN", Msg::InvalidEntry, ""},
      {"a leading blank", Check::PaymentFileName, 8, 0, " LOAN", Msg::InvalidEntry, ""},
      {"a control character", Check::PaymentFileName, 8, 0, "A\x01", Msg::InvalidEntry, ""},
  };
  for (const CheckCase& c : cases) ExpectCheck(c);
}

TEST_F(FormFixture, GridRowCheckStoresThePaymentOfItsRow) {
  InstallPaymentChecks();
  // Runs as the setup of each case. Grid row 2 shows payment 7, so the amount must land in
  // ExtraPayments[7] and leave index 2 at zero. The loan of 1,000 is the limit: 1000 passes,
  // 1000.01 is refused.
  auto row7 = [] {
    LoanTerms.LoanAmount = 1000;
    GridFieldPayment[2] = 7;
  };
  const CheckCase cases[] = {
      {"an amount", Check::GridPayment, 13, 2, "25", 0, "        25.00", row7,
       [] { return ExtraPayments[7] == 25 && ExtraPayments[2].IsZero(); }},
      {"the loan amount", Check::GridPayment, 13, 2, "1000", 0, "     1,000.00", row7},
      {"above the loan", Check::GridPayment, 13, 2, "1000.01", Msg::AdditionalExceedsLoan, "", row7,
       [] { return true; }, Outcome::Next, 'N'},
      {"double principal by star", Check::GridPayment, 13, 2, "*", 0, "DBL PRINCIPAL", row7,
       [] { return ExtraPayments[7] == Real48(-1); }},
      {"double principal by D", Check::GridPayment, 13, 2, "D", 0, "DBL PRINCIPAL", row7,
       [] { return ExtraPayments[7] == Real48(-1); }},
  };
  // The last case must be one that shows the mark, since the screen is read after the loop.
  for (const CheckCase& c : cases) ExpectCheck(c);
  // The mark is shown at once at the field's place (interior row 10, column 20).
  std::string shown;
  // Columns 21 to 33 are the 13 characters of the mark. Row and column are each one more than the
  // interior position.
  for (int col = 21; col < 34; ++col) shown += static_cast<char>(kit::Screen().At(11, col).ch);
  EXPECT_EQ(shown, "DBL PRINCIPAL");
}

}  // namespace
}  // namespace orv::test
