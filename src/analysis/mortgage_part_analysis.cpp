/*
 * Runs rounds of choosing an item, filling in the rest, solving and showing the result, until Esc
 * is pressed on the choice screen, in the form or at the closing prompt. A key letter picks a row
 * of Choices, and that row then steers the round: which fields are skipped, where the form starts
 * and which line stays hidden until its value is known. The form and the solver meet in shared
 * state, since the solver gets only the key letter, and the display code reads LoanTerms,
 * TotalInterest and CalcState afterwards. The fields are defined before the choice is applied to
 * them, and CalcState is looked at only after solving.
 */
#include "analysis/mortgage_part_analysis.h"

#include <cctype>
#include <cstdint>
#include <iterator>
#include <string>

#include "analysis/closing_prompt.h"
#include "forms/field_table.h"
#include "forms/field_targets.h"
#include "forms/form_loop.h"
#include "forms/loan_fields.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "loan/analysis_state.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/schedule_state.h"
#include "print/report_text.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "shell/screen_text.h"

namespace orv {

namespace {

// The choice screen. Each item line is its key letter followed by the rest of its name.
const ScreenText ChoiceTexts[] = {
    {5, 29, "MORTGAGE PART ANALYSIS", &ColTitle},
    {8, 18, "Given information on three of the items listed", &ColText},
    {9, 18, "below, ORVANTIS can calculate the fourth.  The", &ColText},
    {10, 18, "total interest and the number of payments will", &ColText},
    {11, 18, "also be computed and displayed......", &ColText},
    {14, 27, "O", &ColKeyLetter},
    {14, 28, "riginal loan amount", &ColLabel},
    {15, 27, "I", &ColKeyLetter},
    {15, 28, "nterest rate", &ColLabel},
    {16, 27, "L", &ColKeyLetter},
    {16, 28, "ength of loan", &ColLabel},
    {17, 27, "P", &ColKeyLetter},
    {17, 28, "rincipal & interest payment", &ColLabel},
    {20, 16, "Enter the letter of the item you wish calculated.", &ColText},
    {22, 22, "Esc", &ColTitle},
    {22, 26, "will return you to the main menu.", &ColText},
};

// The lines start at column 17 and their brackets must surround the field and result positions
// below. In AmountLine the first blank after "[$" is at offset 34, so the value goes to column 17
// + 34 = 51, as in AmountAt and the loan amount field.
constexpr int FormColumn = 17;
const char* const AmountLine = "Original loan amount .......... [$             ]";
const char* const RateLine = "Interest rate ........................ [      %]";
const char* const FullRateLine = "Interest rate ........................ [100+  %]";
const char* const LengthLine = "Length of loan ......... Years [  ]  Months [  ]";
const char* const PaymentLine = "Principal & Interest payment .. [$             ]";
const char* const PerYearLine = "Number of payments per year ............... [  ]";
const char* const InterestLine = "Total Interest .............. [$               ]";
const char* const PaymentsLine = "Number of payments ..................... [     ]";

// What each key letter solves for: the fields it leaves out and the form line it hides.
struct Choice {
  char key;
  // Character n belongs to field n: N means it must still be entered, Y that it counts as valid
  // untouched. For L the third and fourth are Y, so years and months may stay blank.
  const char* validity;
  // Field numbers from 1, as in FieldTable. Length takes two entries because years and months are
  // separate fields.
  int skipped[2];  // 0: none
  // The first field that is not skipped: 2 when the loan amount is solved for, otherwise 1.
  int startField;
  // Must equal a row in ItemLines, because RunEntryForm finds the line to hide by comparing the
  // two.
  int lineRow;
};

const Choice Choices[] = {
    {'O', "YNNNNNYYYYYYYYYYYYYY", {1, 0}, 2, 7},
    {'I', "NYNNNNYYYYYYYYYYYYYY", {2, 0}, 1, 9},
    {'L', "NNYYNNYYYYYYYYYYYYYY", {3, 4}, 1, 11},
    {'P', "NNNNYNYYYYYYYYYYYYYY", {5, 0}, 1, 13},
};

struct ItemLine {
  int row;
  const char* text;
};
// Payments per year is not among these lines: it is an input for every choice, so RunEntryForm
// draws it separately.
const ItemLine ItemLines[] = {{7, AmountLine}, {9, RateLine}, {11, LengthLine}, {13, PaymentLine}};

// The six fields, numbered 1 to 6 in this order. Each starts blank.
const FieldSpec Fields[] = {
    LoanAmountField({.row = 7, .col = 51, .upField = 6, .downField = 2}),
    AnnualRateField({.row = 9, .col = 57, .upField = 1, .downField = 3}),
    LoanYearsField({.row = 11, .col = 49, .upField = 2, .downField = 4}),
    LoanMonthsField({.row = 11, .col = 62, .upField = 3, .downField = 5}),
    // P and I payment
    {.row = 13,
     .col = 51,
     .validator = Check::PIPayment,
     .helpTopic = 17,
     .upField = 4,
     .downField = 6,
     .length = 13,
     .decimals = 2,
     .kind = FieldKind::Real},
    PaymentsPerYearField({.row = 15, .col = 62, .upField = 5, .downField = 1}),
};
constexpr int FieldCount = static_cast<int>(std::size(Fields));

// Where the results go.
struct Place {
  int row, col;
};
constexpr Place AmountAt{7, 51}, RateAt{9, 57}, YearsAt{11, 49}, MonthsAt{11, 62},
    PaymentAt{13, 51}, InterestLineAt{17, 17}, InterestAt{17, 49}, PaymentsLineAt{19, 17},
    PaymentsAt{19, 59};
// The messages for a calculation that gives no result, by CalcState 1, 2, 3.
constexpr Place MessageAt[] = {{19, 13}, {19, 9}, {19, 17}};

void Write(Place at, const std::string& text, std::uint8_t attr) {
  kit::WriteAt(at.row, at.col, text, attr);
}

void DrawChoiceScreen() {
  kit::ClearWindow();
  DrawHeader();
  DrawTexts(ChoiceTexts);
}

// Reads keys until Esc (nullptr) or a key letter; other keys beep.
const Choice* ReadChoice() {
  for (;;) {
    std::uint8_t key = kit::ReadKeyCode();
    // KeyIsPlain describes the key just read, so it is tested after ReadKeyCode. A key that is not
    // plain matches neither Esc nor a letter, even if its code is the same, and beeps.
    if (kit::KeyIsPlain && key == kit::KeyEsc) return nullptr;
    if (kit::KeyIsPlain)
      for (const Choice& c : Choices)
        if (std::toupper(key) == c.key) return &c;
    Beep();
  }
}

void ApplyChoice(const Choice& c) {
  AnalysisChoice = c.key;
  FieldValidity = c.validity;
  // A zero entry is only filler and must not reach FieldTable. The up and down links in Fields are
  // the same for every choice and can still name a skipped field; StopFlag is what marks it.
  for (int field : c.skipped)
    if (field != 0) FieldTable[field].StopFlag = 'Y';
}

// The form with the solved item's line hidden; false when left with Esc.
bool RunEntryForm(const Choice& c) {
  kit::ClearWindow();
  DrawHeader();
  kit::WriteAt(5, 29, "MORTGAGE PART ANALYSIS", ColTitle);
  // The solved item's line is written as well, but in ColHidden; ShowSolvedItem later writes it
  // again in ColText. No field texts are drawn, as the fields were blanked at the start of the
  // round.
  for (const ItemLine& line : ItemLines)
    kit::WriteAt(line.row, FormColumn, line.text, line.row == c.lineRow ? ColHidden : ColLabel);
  kit::WriteAt(15, FormColumn, PerYearLine, ColLabel);
  DrawFooterKeys();
  return RunForm(1, FieldCount, c.startField, ColEntryFg, ColEntryBg);
}

void ShowRate() {
  const Real48 rate = LoanTerms.AnnualRate;
  // FullRateLine already has "100+" between its brackets, so no figure is written over it. Other
  // rates are formatted to the six places between the brackets, with three decimals.
  if (ShowsAsFullRate(rate)) {
    kit::WriteAt(9, FormColumn, FullRateLine, ColText);
    return;
  }
  kit::WriteAt(9, FormColumn, RateLine, ColText);
  Write(RateAt, FormatReal(rate, 6, 3, ' '), ColText);
}

// The solved item at its place. The rate is shown for every outcome (0.001 when too low).
void ShowSolvedItem(char key) {
  const auto& t = LoanTerms;
  if (key == 'I') {
    ShowRate();
    return;
  }
  // The rate has been dealt with above; for the other items a failed calculation leaves the line
  // hidden, and ShowOutcome gives the message.
  if (CalcState != Calc::Done) return;
  switch (key) {
    case 'O':
      kit::WriteAt(7, FormColumn, AmountLine, ColText);
      Write(AmountAt, Money(t.LoanAmount, 13), ColText);
      break;
    case 'L': {
      // The solver's result is a number of payments, so it is turned back into years and months
      // using the payments per year that were entered.
      const LoanLength length = LengthOfPayments(t.NumberOfPayments, t.PaymentsPerYear);
      kit::WriteAt(11, FormColumn, LengthLine, ColText);
      Write(YearsAt, Count(length.years, 2), ColText);
      Write(MonthsAt, Count(length.months, 2), ColText);
      break;
    }
    case 'P':
      kit::WriteAt(13, FormColumn, PaymentLine, ColText);
      Write(PaymentAt, Money(t.PIPayment, 13), ColText);
      break;
    default:
      break;
  }
}

void ShowOutcome() {
  if (CalcState == Calc::Done) {
    Write(InterestLineAt, InterestLine, ColLabel);
    Write(InterestAt, Money(TotalInterest, 15), ColText);
    Write(PaymentsLineAt, PaymentsLine, ColLabel);
    Write(PaymentsAt, Count(LoanTerms.NumberOfPayments, 5), ColText);
    return;
  }
  // CalcState must be 1 to 3 here, Done having returned above: state 1 takes MessageAt[0], row 19
  // column 13. The messages share row 19 with the number of payments, and only one of the two is
  // written in a round.
  Write(MessageAt[CalcState - 1], std::string(CalcStateMessage(CalcState)), ColAlarm);
}

// False when the user leaves with Esc.
bool ClosingPrompt() {
  kit::SetCursorShape(kit::CursorShape::Hidden);
  DrawClosingPrompt("Press ANY key to start over ...     to exit.");
  return KeyToGoOn();
}

}  // namespace

void MortgagePartAnalysis() {
  for (;;) {
    // Every round starts from nothing: the loan state is reset and the fields are blanked, so no
    // entry is carried over to the next choice.
    DrawChoiceScreen();
    ResetLoanState();
    DefineBlankFields(Fields);
    const Choice* choice = ReadChoice();
    if (choice == nullptr) return;
    // Comes after DefineBlankFields so that the stop flags and the validity string are set on this
    // round's fields.
    ApplyChoice(*choice);
    if (!RunEntryForm(*choice)) return;
    SolveMortgagePart(choice->key);
    if (CalcState != Calc::Done) Beep();
    ShowSolvedItem(choice->key);
    ShowOutcome();
    if (!ClosingPrompt()) return;
  }
}

}  // namespace orv
