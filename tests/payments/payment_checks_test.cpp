// Checks 14 and 16: the payment file name and a row of the payment editor.
#include "payments/payment_checks.h"

#include "kit/screen.h"
#include "loan/loan_state.h"
#include "loan/schedule_state.h"
#include "payments/payment_file.h"
#include "support/form_fixture.h"

namespace orv::test {
namespace {

TEST_F(FormFixture, FileNameCheckTakesOnlyPlainNameCharacters) {
  InstallPaymentChecks();
  const CheckCase cases[] = {
      {"file name blank", 14, 8, 0, "", 23, ""},
      {"a plain name", 14, 8, 0, "LOAN_2-B", 0, "", [] {},
       [] { return PaymentFileName == "LOAN_2-B"; }, Outcome::Next, 'N'},
      {"a way up", 14, 8, 0, "../X", 1, ""},
      {"a second extension", 14, 8, 0, "A.B", 1, ""},
      {"a folder", 14, 8, 0, "A/B", 1, ""},
      {"a blank inside", 14, 8, 0, "LO AN", 1, ""},
      {"a leading blank", 14, 8, 0, " LOAN", 1, ""},
      {"a control character", 14, 8, 0, "A\x01", 1, ""},
  };
  for (const CheckCase& c : cases) ExpectCheck(c);
}

TEST_F(FormFixture, GridRowCheckStoresThePaymentOfItsRow) {
  InstallPaymentChecks();
  auto row7 = [] {
    LoanTerms.LoanAmount = 1000;
    GridFieldPayment[2] = 7;
  };
  const CheckCase cases[] = {
      {"an amount", 16, 13, 2, "25", 0, "        25.00", row7,
       [] { return ExtraPayments[7] == 25 && ExtraPayments[2].IsZero(); }},
      {"the loan amount", 16, 13, 2, "1000", 0, "     1,000.00", row7},
      {"above the loan", 16, 13, 2, "1000.01", 13, "", row7, [] { return true; }, Outcome::Next,
       'N'},
      {"double principal by star", 16, 13, 2, "*", 0, "DBL PRINCIPAL", row7,
       [] { return ExtraPayments[7] == Real48(-1); }},
      {"double principal by D", 16, 13, 2, "D", 0, "DBL PRINCIPAL", row7,
       [] { return ExtraPayments[7] == Real48(-1); }},
  };
  for (const CheckCase& c : cases) ExpectCheck(c);
  // The mark is shown at once at the field's place (interior row 10, column 20).
  std::string shown;
  for (int col = 21; col < 34; ++col) shown += static_cast<char>(kit::Screen().At(11, col).ch);
  EXPECT_EQ(shown, "DBL PRINCIPAL");
}

}  // namespace
}  // namespace orv::test
