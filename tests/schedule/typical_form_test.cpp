// The form loop over the typical schedule's own form: the moves back of the length and
// February checks, finishing and leaving, refusals, type-ahead and vertical moves.
#include "loan/loan_state.h"
#include "schedule/typical_schedule.h"
#include "support/form_fixture.h"

namespace orv::test {
namespace {

class TypicalFormTest : public FormFixture {
 protected:
  // Runs the form until it finishes or the keys run out; true when it finished.
  bool RunLoanForm(int start = 1) {
    try {
      finishedWithEntry = RunForm(1, 10, start, ColEntryFg, ColEntryBg);
      return true;
    } catch (const kit::ScriptExhausted&) {
      return false;
    }
  }

  bool finishedWithEntry = false;
};

TEST_F(TypicalFormTest, LengthCheckMovesBackToTheYearsField) {
  DefineTypicalForm();
  Type("100000{Tab}10{Tab}501{F10}");
  RunLoanForm();
  EXPECT_EQ(Messages(), std::vector<int>{Msg::LengthRange});
  EXPECT_EQ(CurrentField, 3);
  EXPECT_EQ(FieldCursor, 1);
  EXPECT_EQ(FieldValidity.substr(0, 4), "YYYN");
  const kit::Frame& f = backend.LastFrame();
  EXPECT_EQ(f.cursorRow, 1 + 10);
  EXPECT_EQ(f.cursorCol, 1 + 50);
}

TEST_F(TypicalFormTest, FebruaryCheckMovesBackToTheDayField) {
  DefineTypicalForm();
  Type("100000{Tab}10{Tab}300{Tab}12022989");  // two-digit fields move on when full
  RunLoanForm();
  EXPECT_EQ(Messages(), std::vector<int>{Msg::February29Invalid});
  EXPECT_EQ(CurrentField, 7);
  EXPECT_EQ(FieldValidity.substr(5, 3), "YNN");
}

TEST_F(TypicalFormTest, FinishingWithAFieldNeverVisitedPositionsAtIt) {
  DefineTypicalForm();
  Type("100000{F10}");
  EXPECT_FALSE(RunLoanForm());
  EXPECT_EQ(Messages(), std::vector<int>{Msg::RequiredFieldsMissing});
  EXPECT_EQ(CurrentField, 2);
  EXPECT_EQ(FieldCursor, 1);
  const kit::Frame& f = backend.LastFrame();
  EXPECT_EQ(f.cursorRow, 1 + 8);
  EXPECT_EQ(f.cursorCol, 1 + 58);
}

TEST_F(TypicalFormTest, AllRequiredFieldsEnteredFinishesTheForm) {
  DefineTypicalForm();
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

TEST_F(TypicalFormTest, EscLeavesWithoutChecking) {
  DefineTypicalForm();
  Type("12a{Esc}");
  ASSERT_TRUE(RunLoanForm());
  EXPECT_FALSE(finishedWithEntry);
  EXPECT_EQ(Messages(), std::vector<int>{});
}

TEST_F(TypicalFormTest, RefusedValueKeepsTheFieldAndRestoresTheScreenExactly) {
  DefineTypicalForm();
  kit::WriteAt(6, 16, "Original loan amount ............ [$             ]", ColLabel);
  Type("0{Tab}");
  EXPECT_FALSE(RunLoanForm());
  const auto& frames = backend.Frames();
  const kit::Frame& beforeLeaving = frames.at(frames.size() - 3);  // waiting for Tab
  const kit::Frame& during = frames.at(frames.size() - 2);         // message up
  const kit::Frame& after = frames.back();                         // editor again
  EXPECT_EQ(during.reason, "delay");
  EXPECT_EQ(Messages(), std::vector<int>{Msg::AmountRange});
  EXPECT_EQ(after.text, beforeLeaving.text);
  EXPECT_EQ(after.attrs, beforeLeaving.attrs);
  EXPECT_EQ(CurrentField, 1);
  EXPECT_EQ(after.cursorCol, 1 + 52);  // back at the field's first position
  EXPECT_EQ(Text(1).substr(0, 1), "0");
}

TEST_F(TypicalFormTest, KeysTypedDuringAMessageAreReadAfterwardsInOrder) {
  DefineTypicalForm();
  backend.Type(kit::Plain('0'));
  backend.Type(kit::Plain('\t'));
  backend.TypeAhead(kit::Plain('7'), 100);  // typed while the message is up
  backend.TypeAhead(kit::Plain('5'), 200);
  EXPECT_FALSE(RunLoanForm());
  EXPECT_EQ(Text(1).substr(0, 2), "75");
}

TEST_F(TypicalFormTest, UpAndDownKeepTheCursorColumnInsideTheNewField) {
  DefineTypicalForm();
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
