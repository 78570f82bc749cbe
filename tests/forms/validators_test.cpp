// The numbered field checks: accept and refuse boundaries, targets, redisplay, and the
// moves back of the length and February checks.
#include "forms/validators.h"

#include <functional>

#include "forms/field_targets.h"
#include "loan/calendar.h"
#include "loan/number_text.h"
#include "support/form_fixture.h"

namespace orv::test {
namespace {

std::vector<CheckCase> Cases() {
  return {
      {"amount shown again", 1, 13, 2, "100000", 0, "   100,000.00", [] {},
       [] { return LoanTerms.LoanAmount == 100000; }},
      {"amount smallest", 1, 13, 2, ".01", 0, "         0.01"},
      {"amount largest", 1, 13, 2, "99999999.99", 0, "99,999,999.99"},
      {"amount zero", 1, 13, 2, "0", 5, ""},
      {"amount too large", 1, 13, 2, "100000000", 5, ""},
      {"rate", 2, 6, 3, "10", 0, "10.000", [] {}, [] { return LoanTerms.AnnualRate == 10; }},
      {"rate too high", 2, 6, 3, "100", 6, ""},
      {"rate lowest", 2, 6, 3, ".001", 0, " 0.001"},
      {"rate empty going back", 2, 6, 3, "", 0, "", [] {}, [] { return true; }, Outcome::Previous,
       'N'},
      {"years 50", 3, 2, 0, "50", 0, "50"},
      {"years 51", 3, 2, 0, "51", 7, ""},
      {"years empty going forward", 3, 2, 0, "", 0, " 0"},
      {"years empty going back", 3, 2, 0, "", 0, "", [] {}, [] { return true; }, Outcome::Previous,
       'N'},
      {"months 13", 4, 2, 0, "13", 10, ""},
      {"49 years 12 months", 4, 2, 0, "12", 0, "12", [] { LoanTerms.LoanYears = 49; }},
      {"50 years 1 month", 4, 2, 0, "1", 16, "", [] { LoanTerms.LoanYears = 50; }},
      {"0 years 0 months", 4, 2, 0, "0", 16, "", [] { LoanTerms.LoanYears = 0; }},
      {"5 payments a year", 5, 2, 0, "5", 9, ""},
      {"52 payments a year", 5, 2, 0, "52", 0, "52"},
      {"month 13", 6, 2, 0, "13", 10, ""},
      {"day 31 of April", 7, 2, 0, "31", 18, "", [] { LoanTerms.FirstPayMonth = 4; }},
      {"day 30 of April", 7, 2, 0, "30", 0, "30", [] { LoanTerms.FirstPayMonth = 4; }},
      {"29 February before a year", 7, 2, 0, "29", 0, "29", [] { LoanTerms.FirstPayMonth = 2; }},
      {"29 February 89", 8, 2, 0, "89", 21, "",
       [] {
         LoanTerms.FirstPayMonth = 2;
         LoanTerms.FirstPayDay = 29;
       }},
      {"29 February 88", 8, 2, 0, "88", 0, "88",
       [] {
         LoanTerms.FirstPayMonth = 2;
         LoanTerms.FirstPayDay = 29;
       },
       [] { return LoanTerms.FirstPayYear == 88; }},
      {"29 February 00 is 2000", 8, 2, 0, "00", 0, " 0",
       [] {
         LoanTerms.FirstPayMonth = 2;
         LoanTerms.FirstPayDay = 29;
       },
       [] { return LoanTerms.FirstPayYear == 100; }},
      {"year 27 is 2027", 8, 2, 0, "27", 0, "27", [] {},
       [] { return LoanTerms.FirstPayYear == 127; }},
      {"payment 0 computes", 9, 13, 2, "", 0, "         0.00", [] { LoanTerms.LoanAmount = 1000; }},
      {"payment above the loan", 9, 13, 2, "1000.01", 12, "", [] { LoanTerms.LoanAmount = 1000; },
       [] { return true; }, Outcome::Next, 'N'},
      {"analysis payment 0", 9, 13, 2, "0", 5, "",
       [] {
         MenuLetter = 'M';
         AnalysisChoice = 'I';
         LoanTerms.LoanAmount = 1000;
       },
       [] { return true; }, Outcome::Next, 'N'},
      {"analysis solving the amount", 9, 13, 2, "5000", 0, "     5,000.00",
       [] {
         MenuLetter = 'M';
         AnalysisChoice = 'O';
       }},
      {"analysis payment above the loan", 9, 13, 2, "5000", 12, "",
       [] {
         MenuLetter = 'M';
         AnalysisChoice = 'L';
         LoanTerms.LoanAmount = 1000;
       },
       [] { return true; }, Outcome::Next, 'N'},
      {"double principal by star", 15, 13, 2, "*", 0, "DBL PRINCIPAL", [] {},
       [] { return LoanTerms.DoublePrincipal; }},
      {"double principal by D", 15, 13, 2, "D", 0, "DBL PRINCIPAL", [] {},
       [] { return LoanTerms.DoublePrincipal; }},
      {"additional above the loan", 15, 13, 2, "2000", 13, "", [] { LoanTerms.LoanAmount = 1000; },
       [] { return true; }, Outcome::Next, 'N'},
      {"additional amount", 15, 13, 2, "25", 0, "        25.00",
       [] {
         LoanTerms.LoanAmount = 1000;
         LoanTerms.DoublePrincipal = true;
       },
       [] { return !LoanTerms.DoublePrincipal && LoanTerms.AdditionalPayment == 25; }},
      {"report type 4", 11, 1, 0, "4", 19, ""},
      {"copies 0", 12, 1, 0, "0", 20, ""},
      {"printer code 256", 13, 3, 0, "256", 24, ""},
      {"printer code 255", 13, 3, 0, "255", 0, "", [] { CodeScreenMode = 2; },
       [] { return CodeEdit[22] == 255; }, Outcome::Next, 'N'},
      {"loan increment 1,000,000", 17, 13, 2, "1,000,000", 0, " 1,000,000.00"},
      {"loan increment 1,000,000.01", 17, 13, 2, "1000000.01", 8, ""},
      {"rate increment 10.001", 18, 6, 3, "10.001", 22, ""},
      {"decrement years 11", 20, 2, 0, "11", 7, ""},
      {"decrement 10 years 1 month", 21, 2, 0, "1", 16, "", [] { LoanTerms.DecrementYears = 10; }},
      {"payments made 2601", 22, 5, 0, "2601", 28, ""},
      {"payments made 2600", 22, 5, 0, "2600", 0, "2,600"},
  };
}

TEST_F(FormFixture, EveryCheckAcceptsAndRefusesAtItsBoundaries) {
  for (const CheckCase& c : Cases()) ExpectCheck(c);
}

TEST_F(FormFixture, LengthCheckMovesBackToTheYearsField) {
  DefineLoanForm();
  Type("100000{Tab}10{Tab}501{F10}");
  RunLoanForm();
  EXPECT_EQ(Messages(), std::vector<int>{16});
  EXPECT_EQ(CurrentField, 3);
  EXPECT_EQ(FieldCursor, 1);
  EXPECT_EQ(FieldValidity.substr(0, 4), "YYYN");
  const kit::Frame& f = backend.LastFrame();
  EXPECT_EQ(f.cursorRow, 1 + 10);
  EXPECT_EQ(f.cursorCol, 1 + 50);
}

TEST_F(FormFixture, FebruaryCheckMovesBackToTheDayField) {
  DefineLoanForm();
  Type("100000{Tab}10{Tab}300{Tab}12022989");  // two-digit fields move on when full
  RunLoanForm();
  EXPECT_EQ(Messages(), std::vector<int>{21});
  EXPECT_EQ(CurrentField, 7);
  EXPECT_EQ(FieldValidity.substr(5, 3), "YNN");
}

TEST_F(FormFixture, FinishingWithAFieldNeverVisitedPositionsAtIt) {
  DefineLoanForm();
  Type("100000{F10}");
  EXPECT_FALSE(RunLoanForm());
  EXPECT_EQ(Messages(), std::vector<int>{14});
  EXPECT_EQ(CurrentField, 2);
  EXPECT_EQ(FieldCursor, 1);
  const kit::Frame& f = backend.LastFrame();
  EXPECT_EQ(f.cursorRow, 1 + 8);
  EXPECT_EQ(f.cursorCol, 1 + 58);
}

TEST_F(FormFixture, AllRequiredFieldsEnteredFinishesTheForm) {
  DefineLoanForm();
  Type("100000{Tab}10{Tab}300{Tab}12010189{F10}");
  ASSERT_TRUE(RunLoanForm());
  EXPECT_TRUE(finishedWithEntry);
  EXPECT_EQ(LoanTerms.NumberOfPayments, 0);
  EXPECT_EQ(LoanTerms.PaymentsPerYear, 12);
  EXPECT_EQ(Text(1), "   100,000.00");
  EXPECT_EQ(Text(9), "         0.00");        // left with F10: checked and shown again
  EXPECT_EQ(Text(10), std::string(13, ' '));  // optional fields may stay empty
  EXPECT_EQ(Messages(), std::vector<int>{});
}

TEST_F(FormFixture, EscLeavesWithoutChecking) {
  DefineLoanForm();
  Type("12a{Esc}");
  ASSERT_TRUE(RunLoanForm());
  EXPECT_FALSE(finishedWithEntry);
  EXPECT_EQ(Messages(), std::vector<int>{});
}

TEST_F(FormFixture, RefusedValueKeepsTheFieldAndRestoresTheScreenExactly) {
  DefineLoanForm();
  kit::WriteAt(6, 16, "Original loan amount ............ [$             ]", ColLabel);
  Type("0{Tab}");
  EXPECT_FALSE(RunLoanForm());
  const auto& frames = backend.Frames();
  const kit::Frame& beforeLeaving = frames.at(frames.size() - 3);  // waiting for Tab
  const kit::Frame& during = frames.at(frames.size() - 2);         // message up
  const kit::Frame& after = frames.back();                         // editor again
  EXPECT_EQ(during.reason, "delay");
  EXPECT_EQ(Messages(), std::vector<int>{5});
  EXPECT_EQ(after.text, beforeLeaving.text);
  EXPECT_EQ(after.attrs, beforeLeaving.attrs);
  EXPECT_EQ(CurrentField, 1);
  EXPECT_EQ(after.cursorCol, 1 + 52);  // back at the field's first position
  EXPECT_EQ(Text(1).substr(0, 1), "0");
}

TEST_F(FormFixture, KeysTypedDuringAMessageAreReadAfterwardsInOrder) {
  DefineLoanForm();
  backend.Type(kit::Plain('0'));
  backend.Type(kit::Plain('\t'));
  backend.TypeAhead(kit::Plain('7'), 100);  // typed while the message is up
  backend.TypeAhead(kit::Plain('5'), 200);
  EXPECT_FALSE(RunLoanForm());
  EXPECT_EQ(Text(1).substr(0, 2), "75");
}

TEST_F(FormFixture, UpAndDownKeepTheCursorColumnInsideTheNewField) {
  DefineLoanForm();
  // Field 9 spans columns 52..64; from its 12th position (column 63) Up goes to field 8
  // (columns 63..64), which holds that column; from field 8 Down goes back to field 9.
  LoanTerms.LoanAmount = 1000;
  FieldValidity = std::string(20, 'Y');
  Type("{End}{Left}{Up}");
  EXPECT_FALSE(RunLoanForm(9));
  EXPECT_EQ(CurrentField, 8);
  EXPECT_EQ(FieldCursor, 1);
  backend = kit::HeadlessBackend();
  Type("{Right}{Down}");
  EXPECT_FALSE(RunLoanForm(8));
  EXPECT_EQ(CurrentField, 9);
  EXPECT_EQ(FieldCursor, 13);  // column 64 is the 13th position of field 9
}

}  // namespace
}  // namespace orv::test
