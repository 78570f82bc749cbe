// The mortgage part analysis and the loan payoff as a person at the keyboard meets them:
// the choice screen, each item solved on its form, the messages, the closing prompts
// and the ways back to the menu.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>

#include "kit/screen.h"
#include "support/program_run.h"

namespace orv::test {
namespace {

// Scripted keystrokes drive the analysis and payoff screens, and the frames they produce are
// compared for text and colour together. A test passes one key string to Play, then reads the last
// frame, or finds an earlier one by its text or key position when later keys have replaced it. Key
// order alone leads from menu to form to result, so a missing Tab would shift the entries after
// it. The colours are attribute bytes, background in the high digit and foreground in the low;
// Hidden repeats one digit, so its text is in the frame but cannot be seen.
constexpr int Label = 0x17, Value = 0x1F, Title = 0x1E, Hidden = 0x11, Alarm = 0x9C, Warning = 0x1C,
              KeyLetter = 0x0E;

// The closing prompt of a result: its text with "Esc" set off, and the footer keys blanked.
void ExpectPrompt(const kit::Frame& f, const std::string& text) {
  // Both prompts passed in are 32 characters long, trailing space included, so text starting at
  // column 19 ends at 50 and "Esc" follows at 51. A prompt of another length would not join up.
  ExpectItem(f, 22, 19, text, Value);
  ExpectItem(f, 22, 51, "Esc", Title);
  ExpectItem(f, 22, 54, " to exit.", Value);
  ExpectItem(f, 21, 25, std::string(33, ' '), Hidden);
  ExpectItem(f, 23, 25, std::string(33, ' '), Hidden);
}

// The 40 columns read are exactly the length of the sentence, so the match fails if it is shifted
// by even one column.
bool ShowsMenu(const kit::Frame& f) {
  return MainText(f, 21, 21, 40) == "ENTER THE LETTER OF THE DESIRED FUNCTION";
}

using AnalysisPayoffTest = ProgramTest;

// The analysis form filled from the choice screen: amount, rate, years, months, payment,
// payments per year, with the solved item's entries left out.
const std::string PaymentOn100000 = "Mp100000{Tab}10{Tab}1{Tab}0{Tab}12{F10}";

TEST_F(AnalysisPayoffTest, ChoiceScreenBeepsAtOtherKeysAndLeavesWithEsc) {
  ProgramRun& run = Play("Mx{F1}9{Esc}");
  const kit::Frame& choice = run.AtKey(1);
  ExpectItem(choice, 5, 29, "MORTGAGE PART ANALYSIS", Title);
  ExpectItem(choice, 8, 18, "Given information on three of the items listed", Value);
  ExpectItem(choice, 11, 18, "also be computed and displayed......", Value);
  const char* const items[] = {"Original loan amount", "Interest rate", "Length of loan",
                               "Principal & interest payment"};
  // The first letter is the key that picks the item and has its own colour, so the letter and the
  // rest of the word are checked separately.
  for (int k = 0; k < 4; ++k) {
    ExpectItem(choice, 14 + k, 27, std::string(1, items[k][0]), KeyLetter);
    ExpectItem(choice, 14 + k, 28, items[k] + 1, Label);
  }
  ExpectItem(choice, 20, 16, "Enter the letter of the item you wish calculated.", Value);
  ExpectItem(choice, 22, 22, "Esc", Title);
  ExpectItem(choice, 22, 26, "will return you to the main menu.", Value);
  EXPECT_EQ(choice.cursorShape, kit::CursorShape::Hidden);
  // One beep each for x, F1 and 9; M and Esc are accepted silently.
  EXPECT_EQ(run.Backend().Beeps(), 3);
  EXPECT_TRUE(ShowsMenu(run.Last()));
}

TEST_F(AnalysisPayoffTest, PaymentThenRateFromThatPayment) {
  ProgramRun& run = Play(PaymentOn100000 + "xi100000{Tab}1{Tab}0{Tab}8791.59{Tab}12{F10}");
  // The rate result later in the run ends with the same prompt, so the first match is the
  // payment's. The pointer is null when no frame matches, hence the ASSERT before it is used.
  const kit::Frame* paid = run.FirstShowing("Press ANY key to start over");
  ASSERT_NE(paid, nullptr);
  ExpectItem(*paid, 13, 17, "Principal & Interest payment .. [$     8,791.59]", Value);
  ExpectItem(*paid, 17, 17, "Total Interest .............. [$", Label);
  ExpectItem(*paid, 17, 64, "]", Label);
  // 12 payments of 8,791.59 come to 105,499.08, which is 5,499.08 above the loan.
  ExpectItem(*paid, 17, 49, "       5,499.08", Value);
  ExpectItem(*paid, 19, 17, "Number of payments ..................... [", Label);
  ExpectItem(*paid, 19, 64, "]", Label);
  ExpectItem(*paid, 19, 59, "   12", Value);
  ExpectPrompt(*paid, "Press ANY key to start over ... ");
  EXPECT_EQ(paid->cursorShape, kit::CursorShape::Hidden);

  // The x only dismisses the prompt; the i after it picks the interest rate on the choice screen.
  // The computed payment typed back in must give the original 10 %.
  const kit::Frame& rate = run.Last();
  ExpectItem(rate, 9, 17, "Interest rate ........................ [10.000%]", Value);
  ExpectItem(rate, 17, 49, "       5,499.08", Value);
  EXPECT_EQ(run.Backend().Beeps(), 0);
}

TEST_F(AnalysisPayoffTest, FormHidesTheSolvedItemAndStartsPastIt) {
  // O starts on the rate field; the amount line vanishes into the background.
  ProgramRun& run = Play("Mo");
  const kit::Frame& form = run.Last();
  ExpectItem(form, 7, 17, "Original loan amount .......... [$             ]", Hidden);
  ExpectItem(form, 9, 17, "Interest rate ........................ [      %]", Label);
  ExpectItem(form, 11, 17, "Length of loan ......... Years [  ]  Months [  ]", Label);
  ExpectItem(form, 15, 17, "Number of payments per year ............... [  ]", Label);
  // Frame cursor positions count from 1 and the text positions from 0, hence the + 1.
  EXPECT_EQ(form.cursorRow, 9 + 1);
  EXPECT_EQ(form.cursorCol, 57 + 1);
  EXPECT_EQ(form.cursorShape, kit::CursorShape::Underline);

  ProgramRun& length = Play("Ml100000{Tab}10{Tab}100000{Tab}12");  // years and months skipped
  EXPECT_EQ(length.Last().cursorRow, 7 + 1);  // round from the last field to the first
  ExpectItem(length.Last(), 11, 17, "Length of loan ......... Years [  ]  Months [  ]", Hidden);
}

// Two-place fields move on when full, so the keys run together: "300" is 30 years and 0 months,
// and "221035.08" is 22 years, 10 months and a payment of 35.08. In the 800 case, 120 payments
// return only 96,000 of 100,000, so no positive rate fits and the form shows the 0.001 floor.
TEST_F(AnalysisPayoffTest, ResultsOfEachItem) {
  struct Case {
    const char* keys;
    int row, col;
    std::string text;
    bool totals;
  } cases[] = {
      {"Mo7.5{Tab}300{Tab}699.21{Tab}12{F10}", 7, 17,
       "Original loan amount .......... [$    99,999.36]", true},
      {"ML100000{Tab}10{Tab}500{Tab}26{F10}", 11, 17,
       "Length of loan ......... Years [14]  Months [ 9]", true},
      {"MI100000{Tab}1{Tab}0{Tab}100000{Tab}12{F10}", 9, 17,
       "Interest rate ........................ [100+  %]", true},
      {"Mi100000{Tab}100{Tab}800{Tab}12{F10}", 9, 17,
       "Interest rate ........................ [ 0.001%]", false},
      {"Mi1613.60{Tab}221035.08{Tab}2{Tab}{F10}", 9, 17,
       "Interest rate ........................ [ 0.001%]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramRun& run = Play(c.keys);
    const kit::Frame& f = run.Last();
    ExpectItem(f, c.row, c.col, c.text, Value);
    // Comparing the match with the flag checks both directions: the totals must appear where
    // expected and be absent where not.
    EXPECT_EQ(MainText(f, 17, 17, 14) == "Total Interest", c.totals);
    if (!c.totals) {
      ExpectItem(f, 19, 9, "Interest rate is less than .001% ..... Increase the P&I payment!",
                 Alarm);
      EXPECT_EQ(run.Backend().Beeps(), 1);
    }
  }
}

// The boundary case: 12 % a year is 1 % a month, so interest on 100,000 is exactly the 1,000 paid
// and the balance never falls. The length stays hidden because there is none to show.
TEST_F(AnalysisPayoffTest, PaymentThatOnlyCoversTheInterest) {
  ProgramRun& run = Play("Ml100000{Tab}12{Tab}1000{Tab}12{F10}");
  const kit::Frame& f = run.Last();
  ExpectItem(f, 19, 13, "P & I payment is not large enough to cover the interest!", Alarm);
  ExpectItem(f, 11, 17, "Length of loan ......... Years [  ]  Months [  ]", Hidden);
  EXPECT_EQ(MainText(f, 17, 17, 14), std::string(14, ' '));
  EXPECT_EQ(run.Backend().Beeps(), 1);
}

TEST_F(AnalysisPayoffTest, EscLeavesFromFormAndPrompt) {
  // The first string stops in a half-filled form, the second at the closing prompt of a finished
  // result.
  for (const char* keys : {"Mp100{Esc}", "Mp100000{Tab}10{Tab}1{Tab}0{Tab}12{F10}{Esc}"}) {
    ProgramRun& run = Play(keys);
    EXPECT_TRUE(ShowsMenu(run.Last())) << keys;
  }
}

TEST_F(AnalysisPayoffTest, StartOverClearsTheEntries) {
  // The space dismisses the result and P chooses the same item again, so an amount left from the
  // first round would show here.
  ProgramRun& run = Play(PaymentOn100000 + " P");
  const kit::Frame& form = run.Last();
  ExpectItem(form, 7, 17, "Original loan amount .......... [$             ]", Label);
  ExpectItem(form, 13, 17, "Principal & Interest payment .. [$             ]", Hidden);
}

// The payoff form filled from the menu: amount, rate, payments per year, made, payment.
// The keys are appended in order (a string put in front of a temporary set off a false
// alarm of the compiler's overlap check).
std::string PayoffKeys(const std::string& amount, const std::string& rate,
                       const std::string& perYear, const std::string& made,
                       const std::string& payment) {
  // The widths must match the form's fields, since they decide where a Tab is added. For 100000,
  // 12, 12, 12, 1000 the result is C100000{Tab}12{Tab}1212{Tab}1000{Tab}{F10}: the first "12" of
  // "1212" fills its two places and gets no Tab, while the second leaves three of five empty.
  const std::pair<const std::string&, std::size_t> fields[] = {
      {amount, 13}, {rate, 6}, {perYear, 2}, {made, 5}, {payment, 13}};
  std::string keys = "C";
  for (const auto& [value, width] : fields) {
    keys += value;
    if (value.size() < width) keys += "{Tab}";  // a full field moves on by itself
  }
  keys += "{F10}";
  return keys;
}

TEST_F(AnalysisPayoffTest, PayoffAndBackToTheFormWithTheEntriesKept) {
  const std::string keys = PayoffKeys("100000", "12", "12", "12", "1000");
  ProgramRun& run = Play(keys + "x{F10}");
  const kit::Frame* result = run.FirstShowing("Press ANY key to continue");
  ASSERT_NE(result, nullptr);
  ExpectItem(*result, 5, 29, "CALCULATE  LOAN PAYOFF", Title);
  ExpectItem(*result, 17, 17, "Payoff amount ............... [$", Label);
  ExpectItem(*result, 17, 64, "]", Label);
  // The payment equals the monthly interest of 1,000, so after 12 payments the full loan is still
  // owed and all 12,000 paid is interest.
  ExpectItem(*result, 17, 49, "     100,000.00", Value);
  ExpectItem(*result, 19, 17, "Total Interest .............. [$", Label);
  ExpectItem(*result, 19, 64, "]", Label);
  ExpectItem(*result, 19, 49, "      12,000.00", Value);
  ExpectPrompt(*result, "Press ANY key to continue ..... ");

  // The form again, its entries in their fields; F10 at once shows the same result.
  const kit::Frame& again = run.AtKey(Keys(keys).size() + 1);
  // Keys counts a name in braces as one keystroke, and the extra 1 is the x that dismissed the
  // result. The entries come back formatted, 100000 as 100,000.00.
  ExpectItem(again, 7, 51, "   100,000.00", Value);
  ExpectItem(again, 9, 57, "12.000", Value);
  ExpectItem(again, 11, 62, "12", Value);
  ExpectItem(again, 13, 59, "   12", Value);
  ExpectItem(again, 15, 51, "     1,000.00", Value);
  EXPECT_FALSE(Shows(again, "Payoff amount ....."));
  EXPECT_EQ(run.Last().text, result->text);

  ProgramRun& left = Play(keys + "{Esc}");
  EXPECT_TRUE(ShowsMenu(left.Last()));
  ProgramRun& fromForm = Play("C100{Esc}");
  EXPECT_TRUE(ShowsMenu(fromForm.Last()));
}

TEST_F(AnalysisPayoffTest, PayoffWithoutFigures) {
  struct Case {
    std::string keys, line;
  } cases[] = {
      {PayoffKeys("100000", "10", "12", "12", "100000"),
       "Payoff amount is negative ... You have overpaid."},
      {PayoffKeys("100000", "99.999", "1", "2600", "0"), "Payoff amount is too large to compute."},
  };
  // In the first case 12 payments of 100,000 far exceed the loan. In the second, nothing is paid
  // and the balance almost doubles 2,600 times, giving a figure of nearly 800 digits.
  for (const Case& c : cases) {
    ProgramRun& run = Play(c.keys);
    const kit::Frame& f = run.Last();
    ExpectItem(f, 19, 17, c.line, Warning);
    // The message replaces the figures, so the payoff label must be absent too, but the closing
    // prompt still appears.
    EXPECT_EQ(MainText(f, 17, 17, 13), std::string(13, ' '));
    ExpectPrompt(f, "Press ANY key to continue ..... ");
  }
}

}  // namespace
}  // namespace orv::test
