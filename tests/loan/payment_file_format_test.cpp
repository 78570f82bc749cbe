// Payment file bytes: a new file's records, amounts that come back exactly, the old
// exponent form, the resume position, and damaged files that load without harm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/payment_file_state.h"
#include "loan/schedule_state.h"

namespace orv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 100,000.00 at 9.5 % for 30 years, monthly from 07/01/88, payment 840.85.
void PrepareExampleLoan() {
  ResetLoanState();
  LoanTerms.LoanAmount = 100000;
  LoanTerms.AnnualRate = 9.5_r;
  LoanTerms.LoanYears = 30;
  LoanTerms.PaymentsPerYear = 12;
  LoanTerms.FirstPayMonth = 7;
  LoanTerms.FirstPayDay = 1;
  LoanTerms.FirstPayYear = 88;
  EnteredPIPaymentText = "840.85";
  PrepareLoan();
}

// Records are laid end to end by index, so the first payment given after the eight header records
// lands in record 8. An empty list gives a file of no bytes.
Bytes FileOf(const std::vector<std::string>& records) {
  Bytes bytes;
  for (std::size_t n = 0; n < records.size(); ++n)
    PutPaymentRecord(bytes, static_cast<int>(n), records[n]);
  return bytes;
}

// Records 0 to 7 of a sound 30-payment file and its payments.
std::vector<std::string> Header(const std::string& dateRecord = "12 7 18805") {
  // Amounts are in cents: 100,000.00 and 840.85. The rate is followed by two columns each for
  // years and months, so 2 and 6 make 30 payments. The date record packs payments a year, month,
  // day, year and resume position in two columns each: 12, 7, 1, 88 and 05.
  return {"  10000000", "     84085", " 9.500 2 6", dateRecord, "TITLE     ", "", "", "    END"};
}

TEST(PaymentFileFormat, NewFileHasItsRecordsAndZeroPayments) {
  PrepareExampleLoan();
  Bytes bytes = EncodeNewPaymentFile();
  ASSERT_EQ(bytes.size(), 4048U);  // 8 + 360 records of 11 bytes
  const char* const expected[] = {"  10000000", "     84085", " 9.50030 0",
                                  "12 7 18801", "          ", "          ",
                                  "          ", "          ", "0000000000"};
  for (int n = 0; n < 9; ++n) {
    // Each 11-byte record opens with its length byte; a new file fills all ten characters.
    EXPECT_EQ(bytes[n * 11], 10) << n;
    EXPECT_EQ(PaymentRecordText(bytes, n), expected[n]) << n;
  }
  // Payment k is kept in record k + 7, so payment 360 is in the last record, 367.
  EXPECT_EQ(PaymentRecordText(bytes, 367), "0000000000");
}

TEST(PaymentFileFormat, SavedAmountsComeBackExactly) {
  PrepareExampleLoan();
  Bytes bytes = EncodeNewPaymentFile();
  const char* const typed[] = {"1234.56", "0.01", "99999999.99", "0", "100"};
  for (int k = 1; k <= 5; ++k) ExtraPayments[k] = ParseReal(typed[k - 1]);
  ExtraPayments[6] = -1;                            // double principal
  ExtraPayments[7] = ParseReal("123456789012.34");  // only from a damaged file
  StorePaymentChanges(bytes, 7);
  // In cents this amount has 14 digits, too many for ten characters, so it falls back to the
  // exponent form and keeps only four digits. That is why payment 7 is not compared after loading.
  EXPECT_EQ(PaymentRecordText(bytes, 14), " 1.235E+13");
  EXPECT_EQ(PaymentRecordText(bytes, 8), "123456");
  // The double principal mark is scaled to cents like an amount, so -1 is stored as -100.
  EXPECT_EQ(PaymentRecordText(bytes, 13), "-100");
  EXPECT_EQ(PaymentRecordText(bytes, 3), "12 7 188 7");

  // Clears the shared loan state, so that what is checked below must come from the bytes.
  ResetLoanState();
  ASSERT_EQ(DecodePaymentFile(bytes), 0);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(ExtraPayments[k], ParseReal(typed[k - 1])) << typed[k - 1];
  EXPECT_EQ(ExtraPayments[6], Real48(-1));
  EXPECT_EQ(ResumePayment, 7);
  EXPECT_EQ(LoanTerms.LoanAmount, Real48(100000));
  EXPECT_EQ(LoanTerms.PIPayment, 840.85_r);
  EXPECT_EQ(LoanTerms.NumberOfPayments, 360);
  // 9.5 % a year over 12 payments: 9.5 / (100 * 12).
  EXPECT_EQ(LoanTerms.PeriodRate, 9.5_r / Real48(1200));
  EXPECT_EQ(FirstPayFullYear, 1988);
}

TEST(PaymentFileFormat, ResumeKeepsTheFirstTwoDigitsOfTheCursorPayment) {
  PrepareExampleLoan();
  Bytes bytes = EncodeNewPaymentFile();
  StorePaymentChanges(bytes, 123);
  // The position has only two columns, so 123 is cut to 12 rather than spilling over or being
  // refused.
  EXPECT_EQ(PaymentRecordText(bytes, 3), "12 7 18812");
  StorePaymentChanges(bytes, 1);
  EXPECT_EQ(PaymentRecordText(bytes, 3), "12 7 188 1");
}

TEST(PaymentFileFormat, OldExponentFormStillLoads) {
  std::vector<std::string> records = Header();
  // These are cents too: 1.235E+05 is 123500 cents, or 1235.00.
  records.insert(records.end(), {" 1.235E+05", "-1.000E+02", " 1.000E+00", " 0.000E+00"});
  ResetLoanState();
  ASSERT_EQ(DecodePaymentFile(FileOf(records)), 0);
  EXPECT_EQ(ExtraPayments[1], Real48(1235));
  EXPECT_EQ(ExtraPayments[2], Real48(-1));
  EXPECT_EQ(ExtraPayments[3], 0.01_r);
  EXPECT_EQ(ExtraPayments[4], Real48());
  // Pieces join at their stored lengths: 10 + 0 + 0 + 7 characters, then 23 spaces fill the title
  // to 40. Empty records add no padding of their own.
  EXPECT_EQ(KeptPaymentTitle, "TITLE         END" + std::string(23, ' '));  // pieces joined
  EXPECT_EQ(LoanTerms.NumberOfPayments, 30);
  EXPECT_EQ(ResumePayment, 5);
}

TEST(PaymentFileFormat, DamagedRecordsLoadAsTheReaderGivesThem) {
  Bytes bytes = FileOf(Header());
  PutPaymentRecord(bytes, 8, "12a");  // unreadable: 0
  PutPaymentRecord(bytes, 9, "500");
  bytes[9 * 11] = 200;  // length byte above 10: the ten characters
  PutPaymentRecord(bytes, 10, "  700");
  // Leaves the length byte, which still claims five characters, and three of them; the reader
  // takes what is there, 7 cents.
  bytes.resize(bytes.size() - 7);  // the last record cut short: "  7"
  ResetLoanState();
  // A marker beyond the file's three payments, to show that loading does not clear entries it has
  // no record for.
  ExtraPayments[4] = 9;
  ASSERT_EQ(DecodePaymentFile(bytes), 0);
  EXPECT_EQ(ExtraPayments[1], Real48());
  EXPECT_EQ(ExtraPayments[2], Real48(5));
  EXPECT_EQ(ExtraPayments[3], 0.07_r);
  EXPECT_EQ(ExtraPayments[4], Real48(9));  // no record: left as it was
}

TEST(PaymentFileFormat, TermsTheFormsWouldRefuseAreReported) {
  struct Case {
    const char* name;
    std::vector<std::string> records;
    int message;
  } cases[] = {
      {"empty file", {}, 5},
      {"no rate", {"  10000000"}, 6},
      {"no date record", {"  10000000", "", " 9.500 2 6"}, 9},
      {"five payments a year", Header(" 5 7 18801"), 9},
      {"length of 99 years", {"  10000000", "", " 9.50099 0", "12 7 18801"}, 7},
      {"length of 0 months", {"  10000000", "", " 9.500 0 0", "12 7 18801"}, 16},
      {"month 13", Header("1213 18801"), 10},
      {"31 April", Header("12 43188 1"), 18},
      {"29 February 89", Header("12 22989 1"), 21},
      {"unreadable year", Header("12 7 1x8 1"), 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLoanState();
    // The first bad term decides the message: an empty file lacks everything yet reports 5, and
    // adding just the amount moves the report on to 6.
    EXPECT_EQ(DecodePaymentFile(FileOf(c.records)), c.message);
  }
  // A resume position no save can write starts the editor on the first payment.
  for (const char* date : {"12 7 188 0", "12 7 18831", "12 7 188-1"}) {
    ResetLoanState();
    ASSERT_EQ(DecodePaymentFile(FileOf(Header(date))), 0) << date;
    // The header makes 30 payments, so 31 is the first position past the end, while 0 and -1 lie
    // before the start. None of them makes the load fail.
    EXPECT_EQ(ResumePayment, 1) << date;
  }
}

TEST(PaymentFileFormat, TitleIsWrittenInFourPieces) {
  PrepareExampleLoan();
  Bytes bytes = EncodeNewPaymentFile();
  // Exactly 40 characters, filling records 4 to 7 with no padding; they are overwritten in place,
  // so the file keeps its size.
  StorePaymentTitle(bytes, "Smith residence, 12 Oak Lane, first loan");
  const char* const pieces[] = {"Smith resi", "dence, 12 ", "Oak Lane, ", "first loan"};
  for (int n = 4; n <= 7; ++n) EXPECT_EQ(PaymentRecordText(bytes, n), pieces[n - 4]);
  EXPECT_EQ(bytes.size(), 4048U);
}

}  // namespace
}  // namespace orv
